// SPDX-License-Identifier: GPL-3.0-or-later
// The file the lesson's CSV goes to on leaving: written whole or not at all, signals included.
#include "terminal/results_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// Set once, before any handler can read them.
std::string target;
std::string temporary;
std::atomic<bool> aimed{false};

// The CSV a handler writes. Swapped whole, so a handler sees the old text or the new, and
// the old is freed only once the new is in place: the program has one thread, and a handler
// runs to its end before the program goes on.
std::atomic<std::string*> kept{nullptr};

// In the same folder, so the rename never crosses file systems.
std::string temporaryBeside(const std::string& path) {
    return path + "." + std::to_string(getpid()) + ".tmp";
}

bool writeAll(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t written = write(fd, bytes, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// Safe in a signal handler: no allocation, only calls the handlers may make.
bool writeThenRename(const char* bytes, std::size_t length) {
    // Never through a link planted where the temporary file goes.
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    bool whole = writeAll(fd, bytes, length) && fsync(fd) == 0;
    int failure = errno;
    whole = close(fd) == 0 && whole;
    if (whole && rename(temporary.c_str(), target.c_str()) == 0) {
        return true;
    }
    failure = whole ? errno : failure;
    unlink(temporary.c_str());
    errno = failure;
    return false;
}

}  // namespace

std::string resultsFileProblem(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            return "it is a folder";
        }
        // The rename would replace even a file kept read-only: that is not ours to overwrite.
        if (access(path.c_str(), W_OK) != 0) {
            return std::strerror(errno);
        }
    } else if (errno != ENOENT) {
        return std::strerror(errno);
    }
    // The folder must take a new file, the temporary one.
    const std::string trial = temporaryBeside(path);
    int fd = open(trial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const std::string why = std::strerror(errno);
        // Said of the folder when it is there: the file itself may be there and writable.
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        std::error_code error;
        if (!std::filesystem::is_directory(folder.empty() ? "." : folder, error)) {
            return why;
        }
        return "its folder takes no new file: " + why;
    }
    close(fd);
    unlink(trial.c_str());
    return {};
}

void aimResultsAt(const std::string& path) {
    target = path;
    temporary = temporaryBeside(path);
    aimed.store(true);
}

bool resultsAimed() {
    return aimed.load();
}

void keepResultsForSignals(std::string_view csv) {
    if (!aimed.load()) {
        return;
    }
    auto next = std::make_unique<std::string>(csv);
    std::unique_ptr<std::string> old(kept.exchange(next.release()));
}

bool writeResultsFile(std::string_view csv) {
    if (!aimed.load()) {
        errno = EINVAL;
        return false;
    }
    return writeThenRename(csv.data(), csv.size());
}

void writeKeptResults() {
    const std::string* csv = kept.load();
    if (aimed.load() && csv != nullptr) {
        writeThenRename(csv->data(), csv->size());
    }
}
