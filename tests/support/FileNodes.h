#pragma once

#include <QString>
#include <QTest>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

// Makes a node of the named kind at path, for tests of what is not a regular
// file: "fifo", "folder", "socket", the devices "null", "zero" and "full" (made
// with mknod, so only as root), and links "link to fifo", "link to null" and
// "dangling link" (their targets beside them). Returns false when it could not;
// then `skip` says why when the reason is that the test cannot make it here.
inline bool makeNode(const QString& kind, const std::string& path, QString& skip)
{
    const auto device = [&](const std::string& at, unsigned minor) {
        if (::geteuid() != 0) {
            skip = "a device node needs root to be made with mknod";
            return false;
        }
        return ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
    };
    const auto linkTo = [&](const QString& targetKind) {
        const std::string target = path + ".target";
        return makeNode(targetKind, target, skip) && ::symlink(target.c_str(), path.c_str()) == 0;
    };
    if (kind == "fifo")
        return ::mkfifo(path.c_str(), 0600) == 0;
    if (kind == "folder")
        return ::mkdir(path.c_str(), 0700) == 0;
    if (kind == "null")
        return device(path, 3);
    if (kind == "zero")
        return device(path, 5);
    if (kind == "full")
        return device(path, 7);
    if (kind == "socket") {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path) {
            skip = "the temporary path is too long for a socket";
            return false;
        }
        path.copy(address.sun_path, path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Bound and closed: the node stays, with nobody listening.
        const bool bound =
            fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    if (kind == "link to fifo")
        return linkTo("fifo");
    if (kind == "link to null")
        return linkTo("null");
    if (kind == "dangling link")
        return ::symlink((path + ".missing").c_str(), path.c_str()) == 0;
    return false;
}

// Makes the node, or ends the test: failed when it could not be made, skipped
// where this run cannot make it (a device without root).
#define ZORVEX_MAKE_NODE(kind, path)                                                               \
    do {                                                                                           \
        QString skip_;                                                                             \
        if (!makeNode(kind, path, skip_)) {                                                        \
            if (skip_.isEmpty())                                                                   \
                QFAIL(qPrintable("cannot make the node: " + QString(kind)));                       \
            QSKIP(qPrintable(skip_));                                                              \
        }                                                                                          \
    } while (false)

// The rows of a table of nodes that the window does not read: "node", a kind
// for makeNode, and "said", its kind as the error names it.
inline void addUnreadableNodeRows()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("said");
    QTest::newRow("FIFO") << "fifo"
                          << "named pipe (FIFO)";
    QTest::newRow("character device") << "null"
                                      << "character device";
    QTest::newRow("folder") << "folder"
                            << "folder";
    QTest::newRow("socket") << "socket"
                            << "socket";
    QTest::newRow("link to a FIFO") << "link to fifo"
                                    << "named pipe (FIFO)";
}
