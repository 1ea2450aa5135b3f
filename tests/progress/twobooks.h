#pragma once

#include <utility>

#include "progress/progressbook.h"

// The two books the killed writer saves in turn: the second is the first with
// one more day and keeping track turned off, so that a file mixing them shows.
inline std::pair<qv::ProgressBook, qv::ProgressBook> twoBooks(int days) {
    qv::ProgressBook first;
    for (int day = 0; day < days; ++day) {
        if (day % 2)
            first.record(QDate(2026, 1, 1).addDays(day), true, "red", "blue");
        else
            first.record(QDate(2026, 1, 1).addDays(day), false, "sta", "tri");
    }
    qv::ProgressBook second = first;
    second.record(QDate(2027, 1, 1), true, "red", "red");
    second.setKeepTrack(false);
    return {first, second};
}
