// Reads the track information block that an audio-only cast sends: "mlit", a big-endian
// content length, then items of a four-letter tag, a big-endian value length and the value.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace controlui {

// The known items in block order, as (key, text): "lyric", "artist", "duration", "title".
// Unknown tags and empty texts are left out. An item whose length is negative or runs past
// the block, or a duration shorter than four bytes, ends the walk; the items before it stay.
// Nothing at all when the header is wrong.
std::optional<QList<QPair<QString, QString>>> parseTrackInfo(const QByteArray &block);

}  // namespace controlui
