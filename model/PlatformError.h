#pragma once

#include <stdexcept>
#include <string>

// An error of the platform layer (settings store, files, media, printer),
// carrying the text the standard error display shows. Only the error display
// catches it.
class PlatformError : public std::runtime_error
{
public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};
