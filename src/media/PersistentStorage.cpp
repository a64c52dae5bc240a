#include "media/PersistentStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's script (packaging/web/storage.js) holds the browser's storage and the notice shown when it is
// refused; the program only says when there is something new to keep.
bool PersistentStorage::writesEachChange()
{
    return true;
}

void PersistentStorage::written()
{
    EM_ASM({
        if (Module.kelvaraKeepFiles) Module.kelvaraKeepFiles();
    });
}

#else

bool PersistentStorage::writesEachChange()
{
    return false;
}

void PersistentStorage::written() {}

#endif
