#include "app/pick/TerminalText.h"

namespace {

void appendOctal(std::string& out, unsigned char byte)
{
    out += '\\';
    out += char('0' + (byte >> 6));
    out += char('0' + ((byte >> 3) & 7));
    out += char('0' + (byte & 7));
}

} // namespace

std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F) {
            appendOctal(out, byte);
        } else if (c1) {
            appendOctal(out, byte);
            appendOctal(out, static_cast<unsigned char>(text[++i]));
        } else {
            out += char(byte);
        }
    }
    return out;
}
