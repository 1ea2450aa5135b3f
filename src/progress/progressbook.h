#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <map>

namespace qv {

// How one item fared: the questions that asked for it and those answered
// right at the first try.
struct Tally {
    int asked = 0;
    int right = 0;
    bool operator==(const Tally&) const = default;
};

// Asked one item, the child picked another, count times.
struct MixUp {
    bool colours = true;
    QString asked;
    QString picked;
    int count = 0;
    bool operator==(const MixUp&) const = default;
};

// What the child answered in the play activities, as counts per day and item,
// so that years of play stay small: for each day, each item asked (a colour
// or a shape stem) with its tally, and the mix-ups with their counts. Only
// the first answer to a question is recorded. Whether anything is recorded at
// all is the parent's choice (keepTrack), kept with the counts.
class ProgressBook {
public:
    // One kind of item on one day.
    struct Kind {
        QMap<QString, Tally> items;
        // asked -> picked -> count
        QMap<QString, QMap<QString, int>> mixUps;
        bool operator==(const Kind&) const = default;
    };
    struct Day {
        Kind colours;
        Kind shapes;
        Kind& of(bool isColours) { return isColours ? colours : shapes; }
        const Kind& of(bool isColours) const { return isColours ? colours : shapes; }
        bool operator==(const Day&) const = default;
    };

    // Whether name is an item of that kind (a colour name or a shape stem).
    static bool knows(bool colours, const QString& name);

    // One first answer on day. Unknown names and invalid days are not
    // recorded (false).
    bool record(QDate day, bool colours, const QString& asked, const QString& picked);
    // Every count goes; the keep-track choice stays.
    void forget();

    bool keepTrack() const { return keepTrack_; }
    void setKeepTrack(bool keep) { keepTrack_ = keep; }

    // Per item of the kind, over the days from first to last (both included).
    QMap<QString, Tally> tallies(bool colours, QDate first, QDate last) const;
    // The days up to today, today included.
    QMap<QString, Tally> lastDays(bool colours, QDate today, int days) const;
    QMap<QString, Tally> allTime(bool colours) const;
    // The most frequent mix-ups of both kinds over the days from first to
    // last (all days when either is invalid), most frequent first, at most count.
    QList<MixUp> topMixUps(int count, QDate first = {}, QDate last = {}) const;

    const std::map<QDate, Day>& days() const { return days_; }
    // Sets a whole day, as read from the file.
    void setDay(QDate date, const Day& day) { days_[date] = day; }

    bool operator==(const ProgressBook&) const = default;

private:
    std::map<QDate, Day> days_;
    bool keepTrack_ = true;
};

}  // namespace qv
