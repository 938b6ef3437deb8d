#pragma once

#include <string>

// The one reader of lotto files, for the window and the companion alike. It
// reads at most LottoFile::MaxFileBytes, and stops at the first bytes that show
// the input cannot be a lotto file, so a device or an endless stream chosen by
// mistake is answered at once. File names are bytes, used as given.
namespace FileInput {

enum class Accept
{
    RegularFiles, // the window: anything else is refused without being opened for reading
    Streams,      // the companion: FIFOs and devices are read as cat reads them
};

// What the input is expected to hold: a lotto file, whose reading stops at
// the first bytes that rule it out, or any text (JSON), read to its end.
enum class Content
{
    Lotto,
    AnyText,
};

struct Result
{
    enum Status
    {
        Read,
        CannotOpen, // missing, no permission: the system's reason
        NotAFile,   // refused for its kind: "it is a named pipe (FIFO)"
        ReadFailed, // opened, then a read failed: the system's reason
    };
    Status status = Read;
    std::string bytes;
    std::string reason;
};

Result read(const std::string& path, Accept accept, Content content = Content::Lotto);

// Whether path is a regular file that opens for reading, found as read() with
// RegularFiles finds it (Read, CannotOpen or NotAFile); nothing is read, and
// nothing else is opened for reading.
Result checkRegular(const std::string& path);

// Reads an open descriptor (standard input) by the same rules; it stays open.
Result readDescriptor(int fd, Content content = Content::Lotto);

} // namespace FileInput
