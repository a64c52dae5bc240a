#pragma once
// Where the save and settings files outlive the program. On a desktop they are plain files and a write is
// kept once it is made; a browser page holds its files in memory and copies them to the browser's own
// storage, and a page that closes is not reliably told, so there every kept value is written as it changes.
class PersistentStorage {
public:
    // True where the program may end without a shut-down of its own: each kept value is then written as it
    // changes instead of only when the game closes.
    static bool writesEachChange();
    // After every completed write of the save or settings file: the page copies it to the browser's storage.
    static void written();
};
