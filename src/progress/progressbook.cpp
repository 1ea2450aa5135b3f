/*
 * Keeps per-day answer counts in a map sorted by date and answers summary queries over date
 * ranges. record checks both names against the colour or shape table before touching the map, so
 * only known items are ever counted. tallies walks the sorted map from the first date and stops
 * past the last; lastDays and allTime only choose that range. topMixUps adds up both kinds of
 * mix-ups over its days into one count per kind and name pair, then sorts them by count.
 */
#include "progressbook.h"

#include <algorithm>

#include "catalogue/tables.h"

namespace qv {

bool ProgressBook::knows(bool colours, const QString& name) {
    return colours ? std::ranges::find(kColorNames, name) != kColorNames.end()
                   : std::ranges::find(kShapeStems, name) != kShapeStems.end();
}

bool ProgressBook::record(QDate day, bool colours, const QString& asked, const QString& picked) {
    if (!day.isValid() || !knows(colours, asked) || !knows(colours, picked))
        return false;
    // Indexing creates the day, and then the tally, on first use, so a day appears only after a
    // valid record.
    Kind& kind = days_[day].of(colours);
    Tally& tally = kind.items[asked];
    ++tally.asked;
    if (asked == picked)
        ++tally.right;
    else
        ++kind.mixUps[asked][picked];
    return true;
}

void ProgressBook::forget() {
    days_.clear();
}

QMap<QString, Tally> ProgressBook::tallies(bool colours, QDate first, QDate last) const {
    QMap<QString, Tally> sums;
    for (auto it = days_.lower_bound(first); it != days_.end() && it->first <= last; ++it) {
        const Kind& kind = it->second.of(colours);
        for (auto item = kind.items.cbegin(); item != kind.items.cend(); ++item) {
            Tally& sum = sums[item.key()];
            sum.asked += item->asked;
            sum.right += item->right;
        }
    }
    return sums;
}

QMap<QString, Tally> ProgressBook::lastDays(bool colours, QDate today, int days) const {
    // With days 7 and today the 10th, first is the 10th plus (1 - 7), the 4th: seven days. With
    // days 0 or less, first falls after today and the result is empty.
    return tallies(colours, today.addDays(1 - days), today);
}

QMap<QString, Tally> ProgressBook::allTime(bool colours) const {
    // An empty book has no first or last day to read.
    if (days_.empty())
        return {};
    return tallies(colours, days_.begin()->first, days_.rbegin()->first);
}

QList<MixUp> ProgressBook::topMixUps(int count, QDate first, QDate last) const {
    QMap<std::tuple<bool, QString, QString>, int> sums;
    for (const auto& [date, day] : days_) {
        // The range is applied only when both ends are valid.
        if (first.isValid() && last.isValid() && (date < first || date > last))
            continue;
        for (const bool colours : {true, false}) {
            const auto& mixUps = day.of(colours).mixUps;
            for (auto asked = mixUps.cbegin(); asked != mixUps.cend(); ++asked) {
                for (auto picked = asked->cbegin(); picked != asked->cend(); ++picked)
                    sums[{colours, asked.key(), picked.key()}] += picked.value();
            }
        }
    }
    QList<MixUp> list;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        list.append({std::get<0>(it.key()), std::get<1>(it.key()), std::get<2>(it.key()), *it});
    // Ties keep a fixed order: by kind, then by the names.
    std::ranges::stable_sort(list,
                             [](const MixUp& a, const MixUp& b) { return a.count > b.count; });
    // A negative count keeps the whole list; count 2 with five mix-ups drops the last three.
    if (count >= 0 && list.size() > count)
        list.resize(count);
    return list;
}

}  // namespace qv
