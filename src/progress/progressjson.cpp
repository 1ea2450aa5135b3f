/*
 * Converts a ProgressBook to and from the text of the progress file. Writing builds the outer
 * object by hand, so each day sits on its own line, and uses QJsonDocument only for each day's
 * compact body. Reading parses with QJsonDocument and then validates strictly. The helper
 * functions throw Damage at the first deviation, and progressFromJson catches it, returns nothing
 * and passes the reason out.
 */
#include "progressjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qv {

namespace {

// Every saved file carries this number. A file with any other value is rejected as damaged rather
// than converted.
constexpr int kFormat = 1;

const QString kColours = QStringLiteral("colours");
const QString kShapes = QStringLiteral("shapes");

// {"red":[4,3,{"blue":1}]}: per item asked, right, and the mix-ups if any.
QJsonObject kindToJson(const ProgressBook::Kind& kind) {
    QJsonObject items;
    for (auto it = kind.items.cbegin(); it != kind.items.cend(); ++it) {
        // Each entry starts as [asked, right]. A third element is appended only when the item has
        // a non-empty mix-up map, which is why the reader accepts two or three elements.
        QJsonArray entry{it->asked, it->right};
        const auto mixUps = kind.mixUps.constFind(it.key());
        if (mixUps != kind.mixUps.cend() && !mixUps->isEmpty()) {
            QJsonObject picked;
            for (auto m = mixUps->cbegin(); m != mixUps->cend(); ++m)
                picked.insert(m.key(), *m);
            entry.append(picked);
        }
        items.insert(it.key(), entry);
    }
    return items;
}

// Reading stops at the first thing that is not as written above.
struct Damage {
    QString why;
};

int count(const QJsonValue& value, const QString& where) {
    // JSON numbers are doubles: a count must be a whole number that fits.
    const double number = value.toDouble(-1);
    // The cast comparison rejects fractions: for example, 2.5 casts to 2 and differs. The 1e9 cap
    // keeps the value within int, so the cast below cannot overflow.
    if (!value.isDouble() || number < 0 || number > 1e9 || number != static_cast<int>(number))
        throw Damage{QStringLiteral("%1 is not a count").arg(where)};
    return static_cast<int>(number);
}

QJsonObject object(const QJsonValue& value, const QString& where) {
    if (!value.isObject())
        throw Damage{QStringLiteral("%1 is not an object").arg(where)};
    return value.toObject();
}

// Only rejects unexpected keys; it does not require the listed ones. A missing format, keepTrack
// or days value is caught by the checks that follow, and a day may omit either kind.
void expectOnly(const QJsonObject& object, const QStringList& keys, const QString& where) {
    for (const QString& key : object.keys()) {
        if (!keys.contains(key))
            throw Damage{QStringLiteral("%1 has an unknown entry \"%2\"").arg(where, key)};
    }
}

QString known(bool colours, const QString& name, const QString& where) {
    if (!ProgressBook::knows(colours, name))
        throw Damage{QStringLiteral("%1 names an unknown item \"%2\"").arg(where, name)};
    return name;
}

ProgressBook::Kind kindFromJson(bool colours, const QJsonObject& items, const QString& where) {
    ProgressBook::Kind kind;
    for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
        const QString item = known(colours, it.key(), where);
        const QString at = where + ' ' + item;
        const QJsonArray entry = it->toArray();
        if (!it->isArray() || entry.size() < 2 || entry.size() > 3)
            throw Damage{QStringLiteral("%1 is not [asked, right, mix-ups]").arg(at)};
        const Tally tally{count(entry[0], at), count(entry[1], at)};
        // For example, [3,4] is rejected because there cannot be four right answers out of three
        // asked.
        if (tally.right > tally.asked)
            throw Damage{QStringLiteral("%1 has more right than asked").arg(at)};
        kind.items.insert(item, tally);
        if (entry.size() < 3)
            continue;
        const QJsonObject picked = object(entry[2], at);
        int wrong = 0;
        for (auto m = picked.constBegin(); m != picked.constEnd(); ++m) {
            const int times = count(*m, at);
            // Entries that can only be meaningless are rejected: a zero count, or an item mixed up
            // with itself.
            if (times == 0 || m.key() == item)
                throw Damage{QStringLiteral("%1 has a mix-up that is none").arg(at)};
            kind.mixUps[item][known(colours, m.key(), at)] = times;
            wrong += times;
        }
        // Mix-ups must fit within the wrong answers. For [4,3,{...}] the picks may total at most 4
        // - 3 = 1, so {"blue":2} marks the file as damaged.
        if (wrong > tally.asked - tally.right)
            throw Damage{QStringLiteral("%1 has more mix-ups than wrong answers").arg(at)};
    }
    return kind;
}

}  // namespace

QByteArray progressToJson(const ProgressBook& book) {
    // The outer object is written as raw bytes rather than through QJsonDocument, so that the
    // layout stays one day per line.
    QByteArray text = "{\n \"format\": " + QByteArray::number(kFormat) +
                      ",\n \"keepTrack\": " + (book.keepTrack() ? "true" : "false") +
                      ",\n \"days\": {";
    const char* separator = "\n  ";
    for (const auto& [date, day] : book.days()) {
        QJsonObject json;
        // Kinds with no items are left out, so a day with neither kind is written as {}, which the
        // reader accepts.
        for (const bool colours : {true, false}) {
            const ProgressBook::Kind& kind = day.of(colours);
            if (!kind.items.isEmpty())
                json.insert(colours ? kColours : kShapes, kindToJson(kind));
        }
        text += separator;
        text += '"' + date.toString(Qt::ISODate).toLatin1() + "\": ";
        text += QJsonDocument(json).toJson(QJsonDocument::Compact);
        // After the first day the separator gains a comma, so commas appear only between days.
        separator = ",\n  ";
    }
    // With no days, the brace closes straight after the opening one, giving "days": {}}.
    text += book.days().empty() ? "}\n}\n" : "\n }\n}\n";
    return text;
}

std::optional<ProgressBook> progressFromJson(const QByteArray& text, QString* why) {
    try {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        if (error.error != QJsonParseError::NoError)
            throw Damage{
                QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset)};
        if (!document.isObject())
            throw Damage{QStringLiteral("the file is not an object")};
        const QJsonObject root = document.object();
        expectOnly(root, {"format", "keepTrack", "days"}, QStringLiteral("the file"));
        // toInt(-1) also turns a missing format, or one that is not a whole number, into a
        // mismatch.
        if (root.value("format").toInt(-1) != kFormat)
            throw Damage{QStringLiteral("the file is not of format %1").arg(kFormat)};
        if (!root.value("keepTrack").isBool())
            throw Damage{QStringLiteral("keepTrack is not true or false")};
        ProgressBook book;
        book.setKeepTrack(root.value("keepTrack").toBool());
        const QJsonObject days = object(root.value("days"), QStringLiteral("days"));
        // Each day key must be a valid ISO date. Each kind present replaces the default empty kind
        // in the Day; an absent kind stays empty.
        for (auto it = days.constBegin(); it != days.constEnd(); ++it) {
            const QDate date = QDate::fromString(it.key(), Qt::ISODate);
            if (!date.isValid())
                throw Damage{QStringLiteral("\"%1\" is not a date").arg(it.key())};
            const QJsonObject json = object(*it, it.key());
            expectOnly(json, {kColours, kShapes}, it.key());
            ProgressBook::Day day;
            for (const bool colours : {true, false}) {
                const QString name = colours ? kColours : kShapes;
                if (json.contains(name))
                    day.of(colours) =
                        kindFromJson(colours, object(json.value(name), it.key() + ' ' + name),
                                     it.key() + ' ' + name);
            }
            book.setDay(date, day);
        }
        return book;
    } catch (const Damage& damage) {
        if (why)
            *why = damage.why;
        return std::nullopt;
    }
}

}  // namespace qv
