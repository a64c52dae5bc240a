#include "media/SaveFileWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "media/PersistentStorage.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// What the file system does differently on Windows, all here: making a file only where none is, cutting and
// flushing it, the process id in the temporary file's name, and moving the new file over the old one.
#ifdef _WIN32
// Another program may hold the save file open for a moment (a virus scanner looks at every new file), which
// makes the move over it fail until that program lets go: tried again this often, this many ms apart.
const int MOVE_TRIES = 20;
const DWORD MOVE_WAIT_MS = 50;

FILE* createNew(const std::string& path)
{
    // The C library's "x" mode is newer than the Windows C runtime the game links.
    const int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) _close(fd);
    return file;
}

bool cutAfter(FILE* file, size_t count)
{
    return _chsize(_fileno(file), static_cast<long>(count)) == 0;
}

bool syncToDisk(FILE* file)
{
    return _commit(_fileno(file)) == 0;
}

unsigned long processId()
{
    return static_cast<unsigned long>(_getpid());
}

bool heldByAnother(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

bool moveOver(const std::string& from, const std::string& to, std::string& error, bool& held)
{
    const std::wstring source = fs::path(from).wstring();
    const std::wstring target = fs::path(to).wstring();
    DWORD failure = ERROR_SUCCESS;
    for (int tries = 0; tries < MOVE_TRIES; ++tries) {
        if (tries > 0) Sleep(MOVE_WAIT_MS);
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        failure = GetLastError();
        if (!heldByAnother(failure)) break;
    }
    held = heldByAnother(failure);
    error = std::system_category().message(static_cast<int>(failure));
    return false;
}
#else
FILE* createNew(const std::string& path)
{
    return fopen(path.c_str(), "wbx");
}

bool cutAfter(FILE* file, size_t count)
{
    return ftruncate(fileno(file), static_cast<off_t>(count)) == 0;
}

bool syncToDisk(FILE* file)
{
    return fsync(fileno(file)) == 0;
}

unsigned long processId()
{
    return static_cast<unsigned long>(getpid());
}

bool moveOver(const std::string& from, const std::string& to, std::string& error, bool& held)
{
    held = false;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) error = ec.message();
    return !ec;
}
#endif

// Numbers this process's writes, so no two of them share a temporary file either.
std::atomic<unsigned long> writesMade{0};

// Names left by a killed game whose process id this one now has are passed over, but not without end.
const int NAME_TRIES = 100;

// Writes, drops whatever lay beyond, flushes to the disk and closes; the error text of the first step that failed.
bool writeAndClose(FILE* file, const unsigned char* bytes, size_t count, std::string& error)
{
    bool written =
        fwrite(bytes, 1, count, file) == count && fflush(file) == 0 && cutAfter(file, count) && syncToDisk(file);
    if (!written) error = strerror(errno);
    if (fclose(file) != 0 && written) {
        written = false;
        error = strerror(errno);
    }
    return written;
}

// A folder the player may not write to; any other failure is no reason to give up the safe write.
bool folderRefused(int error)
{
    return error == EACCES || error == EPERM;
}

} // namespace

SaveFileWriter::SaveFileWriter(std::string path) : mPath(std::move(path)), mWroteInPlace(false) {}

std::string SaveFileWriter::temporaryPath(const std::string& target, unsigned long process, unsigned long write)
{
    const fs::path targetPath(target);
    const std::string name =
        "." + targetPath.filename().string() + "." + std::to_string(process) + "." + std::to_string(write) + ".tmp";
    return (targetPath.parent_path() / name).string();
}

std::string SaveFileWriter::resolvedTarget() const
{
    std::error_code ec;
    fs::path target = mPath;
    // A bounded walk, so a loop of links cannot hold up the shut-down.
    for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.string();
}

bool SaveFileWriter::write(const unsigned char* bytes, size_t count, std::string& error)
{
    mWroteInPlace = false;
    const std::string target = resolvedTarget();
    bool tempRefused = false;
    bool written = replaceThroughTemporary(target, bytes, count, error, tempRefused);
    if (!written && tempRefused) written = mWroteInPlace = overwriteInPlace(target, bytes, count, error);
    if (written) PersistentStorage::written();
    return written;
}

bool SaveFileWriter::replaceThroughTemporary(const std::string& target, const unsigned char* bytes, size_t count,
                                             std::string& error, bool& tempRefused)
{
    // Beside the file really written, so the move stays within one folder and one disk. Made only if no
    // file has the name yet ("x"), so a file another write is still filling is never emptied.
    std::string temp;
    FILE* file = nullptr;
    for (int tries = 0; tries < NAME_TRIES && file == nullptr; ++tries) {
        temp = temporaryPath(target, processId(), ++writesMade);
        file = createNew(temp);
        if (file == nullptr && errno != EEXIST) break;
    }
    if (file == nullptr) {
        tempRefused = folderRefused(errno);
        error = strerror(errno);
        return false;
    }
    bool written = writeAndClose(file, bytes, count, error);
    std::error_code ec;
    // The file keeps the permission bits its owner gave it.
    const fs::file_status old = fs::status(target, ec);
    if (written && !ec && fs::is_regular_file(old)) fs::permissions(temp, old.permissions(), ec);
    ec.clear();
    // A file another program keeps open to the last is written in place rather than not at all.
    if (written && !moveOver(temp, target, error, tempRefused)) written = false;
    if (!written) std::remove(temp.c_str());
    return written;
}

bool SaveFileWriter::overwriteInPlace(const std::string& target, const unsigned char* bytes, size_t count,
                                      std::string& error)
{
    // Not emptied first: a stop half-way leaves new bytes over old ones, never an empty file.
    FILE* file = fopen(target.c_str(), "r+b");
    if (file == nullptr) {
        error = strerror(errno);
        return false;
    }
    return writeAndClose(file, bytes, count, error);
}
