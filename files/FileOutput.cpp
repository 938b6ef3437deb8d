#include "files/FileOutput.h"

#include "files/FileKind.h"

#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace FileOutput {
namespace {

// The kernel's own limit on links followed in one path.
constexpr int MaxLinkHops = 40;

Result failure(std::string reason)
{
    return {false, std::move(reason)};
}

Result systemFailure(int error)
{
    return failure(systemReason(error));
}

std::string directoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where the symbolic link at path points, resolved against the link's folder;
// nothing when path is no link (or cannot be read).
std::optional<std::string> linkTarget(const std::string& path)
{
    struct stat st = {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return std::nullopt;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0)
        return std::nullopt;
    link.resize(std::size_t(n));
    return link.starts_with('/') ? link : directoryOf(path) + '/' + link;
}

// Where a dangling symbolic link points: followed by hand, since the system
// will not resolve a link to nothing.
Result danglingTarget(std::string path, std::string& target)
{
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        const std::optional<std::string> next = linkTarget(path);
        if (!next) {
            target = path;
            return {};
        }
        path = *next;
    }
    return systemFailure(ELOOP);
}

// True when path, or a link on the way, names a descriptor the process holds
// open (/dev/stdout, /dev/fd/N, /proc/self/fd/N): that descriptor's file is
// written into, as a shell redirect does, not replaced by another file.
bool namesOpenDescriptor(std::string path)
{
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        if (path.starts_with("/dev/fd/") ||
            (path.starts_with("/proc/") && path.find("/fd/") != std::string::npos))
            return true;
        const std::optional<std::string> next = linkTarget(path);
        if (!next)
            return false;
        path = *next;
    }
    return false;
}

bool isLink(const std::string& path)
{
    struct stat st = {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Writes into the existing node itself (a FIFO, a device, an open descriptor's
// file, which is emptied first as ">" does).
Result writeInto(const std::string& path, std::string_view bytes)
{
    const int fd = openRetrying(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return systemFailure(errno);
    Result r = writeDescriptor(fd, bytes);
    if (::close(fd) != 0 && r.ok && errno != EINTR)
        r = systemFailure(errno);
    return r;
}

// A new file beside path, named so that it is hidden and unlikely to be taken.
int createTemporary(const std::string& path, std::string& tempPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Cut so that the temporary name stays within the longest name allowed.
        tempPath = directoryOf(path) + "/." + baseNameOf(path).substr(0, 200) + '.' +
                   std::to_string(QRandomGenerator::global()->generate()) + ".tmp";
        // 0666 under the umask, as a new file of the shell or of fopen gets.
        const int fd = openRetrying(tempPath.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

Result replaceRegular(const std::string& path, std::string_view bytes,
                      const std::optional<struct stat>& old)
{
    std::string tempPath;
    const int fd = createTemporary(path, tempPath);
    if (fd < 0)
        return systemFailure(errno);
    Result r;
    if (old) {
        // The file keeps its owner where the system allows it, and its mode.
        [[maybe_unused]] const int owned = ::fchown(fd, old->st_uid, old->st_gid);
        ::fchmod(fd, old->st_mode & 07777);
    }
    r = writeDescriptor(fd, bytes);
    if (r.ok && ::fdatasync(fd) != 0)
        r = systemFailure(errno);
    if (::close(fd) != 0 && r.ok && errno != EINTR)
        r = systemFailure(errno);
    if (r.ok && ::rename(tempPath.c_str(), path.c_str()) != 0)
        r = systemFailure(errno);
    if (!r.ok)
        ::unlink(tempPath.c_str());
    return r;
}

} // namespace

Result writeDescriptor(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemFailure(errno);
        bytes.remove_prefix(std::size_t(n));
    }
    return {};
}

Result write(const std::string& path, std::string_view bytes, Target target)
{
    struct stat st = {};
    if (::stat(path.c_str(), &st) != 0) {
        const int error = errno;
        if (error != ENOENT)
            return systemFailure(error);
        if (!isLink(path))
            return replaceRegular(path, bytes, std::nullopt);
        if (target == Target::RegularFiles)
            return failure("it is a symbolic link to a missing file");
        std::string created;
        const Result followed = danglingTarget(path, created);
        return followed.ok ? replaceRegular(created, bytes, std::nullopt) : followed;
    }
    if (S_ISREG(st.st_mode) && target == Target::AnyNode && namesOpenDescriptor(path))
        return writeInto(path, bytes);
    if (S_ISREG(st.st_mode)) {
        // The link's target is replaced, and the link keeps pointing at it.
        char* real = ::realpath(path.c_str(), nullptr);
        const std::string replaced = real ? std::string(real) : path;
        std::free(real);
        return replaceRegular(replaced, bytes, st);
    }
    if (target == Target::RegularFiles)
        return failure((isLink(path) ? "it is a symbolic link to " : "it is ") +
                       fileKindText(st.st_mode));
    if (S_ISDIR(st.st_mode))
        return systemFailure(EISDIR);
    return writeInto(path, bytes);
}

} // namespace FileOutput
