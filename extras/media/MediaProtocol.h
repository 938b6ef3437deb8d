#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

// The messages between the window and the zorvex-media helper: one JSON object
// a line. The window sends requests {"id", "op", ...}; the helper answers each
// with {"id", "error"?, "canPlay", "atEnd", "position", "duration", "hasVideo"}
// and announces what happens by itself with {"event": "ended" | "broken"}.
namespace MediaProtocol {

inline QByteArray encode(const QJsonObject& message)
{
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

// Nothing for a line that holds no JSON object.
inline std::optional<QJsonObject> decode(const QByteArray& line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace MediaProtocol
