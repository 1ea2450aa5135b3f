#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "progressbook.h"

namespace qv {

// The progress file's text: JSON, one line per day, so that a parent can read
// it and the file stays small:
//
//   {
//    "format": 1,
//    "keepTrack": true,
//    "days": {
//     "2026-12-12":
//     {"colours":{"blue":[2,2],"red":[4,3,{"blue":1}]},"shapes":{"sta":[1,0,{"tri":1}]}}
//    }
//   }
//
// Per item asked: [questions, answered right at the first try], and when it
// was mixed up, what was picked instead and how often.
QByteArray progressToJson(const ProgressBook& book);

// The book the text holds, or nothing when it is not such a text (damaged):
// anything unexpected, an unknown item, a count out of range.
std::optional<ProgressBook> progressFromJson(const QByteArray& text, QString* why = nullptr);

}  // namespace qv
