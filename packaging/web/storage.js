// The player's save and settings files, kept in the browser's own storage (IndexedDB) across reloads and
// browser restarts. The game reads and writes them as assets/save.bin and assets/settings.cfg, as on a
// desktop; they are copied in from the kept folder before the game starts and copied back, then stored,
// after each write the game makes (PersistentStorage::written). Where the browser refuses its storage (a
// private window, a sandboxed frame), the game plays on and the page says once that scores cannot be kept.
var KELVARA_KEPT = '/kept';
var KELVARA_KEPT_FILES = ['save.bin', 'settings.cfg'];
var kelvaraStorage = { refused: false, told: false, syncing: false, again: false };

function kelvaraStorageRefused(why) {
  kelvaraStorage.refused = true;
  if (kelvaraStorage.told) return;
  kelvaraStorage.told = true;
  console.warn('Kelvara: the browser refused its storage (' + why + '); scores cannot be kept.');
  if (Module.kelvaraNotice) Module.kelvaraNotice('Scores cannot be kept in this browser window.');
}

function kelvaraCopy(from, to) {
  var data;
  try {
    data = FS.readFile(from);
  } catch (e) {
    return; // not made yet
  }
  FS.writeFile(to, data);
}

// One store at a time: a write made while one is under way is stored when it ends.
function kelvaraStore() {
  if (kelvaraStorage.syncing) {
    kelvaraStorage.again = true;
    return;
  }
  kelvaraStorage.syncing = true;
  FS.syncfs(false, function (err) {
    kelvaraStorage.syncing = false;
    if (err) {
      kelvaraStorageRefused(err.message || err);
      return;
    }
    if (Module.kelvaraStored) Module.kelvaraStored();
    if (kelvaraStorage.again) {
      kelvaraStorage.again = false;
      kelvaraStore();
    }
  });
}

Module.kelvaraKeepFiles = function () {
  if (kelvaraStorage.refused) return;
  KELVARA_KEPT_FILES.forEach(function (name) {
    kelvaraCopy('/assets/' + name, KELVARA_KEPT + '/' + name);
  });
  kelvaraStore();
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(KELVARA_KEPT);
  try {
    FS.mount(IDBFS, {}, KELVARA_KEPT);
  } catch (e) {
    kelvaraStorageRefused(e.message || e);
    return;
  }
  addRunDependency('kelvara-kept-files');
  FS.syncfs(true, function (err) {
    if (err) {
      kelvaraStorageRefused(err.message || err);
    } else {
      try {
        FS.mkdir('/assets');
      } catch (e) {
        // the pictures are there already
      }
      KELVARA_KEPT_FILES.forEach(function (name) {
        kelvaraCopy(KELVARA_KEPT + '/' + name, '/assets/' + name);
      });
    }
    removeRunDependency('kelvara-kept-files');
  });
});
