/*
 * Builds the two tables of the parents' window and the words they show. makeProgressTable makes
 * one row per entry of kColorNames or kShapeStems and keeps each raw name in its first cell under
 * Qt::UserRole. It then fills the four number columns from empty maps and sizes the table to them.
 * fillProgressTable later rewrites those columns from two tallies keyed by that raw name, so it
 * only works on tables made here. Every number cell also carries a spoken sentence in
 * Qt::AccessibleTextRole beside the text it shows.
 */
#include "progresstable.h"

#include <QHeaderView>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTableWidget>

#include "catalogue/mediapaths.h"
#include "catalogue/tables.h"

namespace qv {

namespace {

constexpr int kPictureSide = 32;
// The picture set's shapes are all drawn in each colour: a colour is shown on
// a square, a shape in blue.
const QString kSwatchStem = QStringLiteral("squ");
const QString kShapeColour = QStringLiteral("blue");

// Column indexes from left to right; ColumnCount is the number of columns only while it stays
// last.
enum Column { Item, RecentAsked, RecentShare, AllAsked, AllShare, ColumnCount };

QString capitalised(QString word) {
    if (!word.isEmpty())
        word[0] = word[0].toUpper();
    return word;
}

// Loaded at twice the size shown, so that a screen at 200 % shows it sharp;
// a picture that cannot be loaded leaves the name alone.
QIcon pictureOf(const QString& path) {
    QImageReader reader(path);
    reader.setScaledSize(QSize(2 * kPictureSide, 2 * kPictureSide));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    // At ratio 2 the 64 × 64 pixels fill the 32 × 32 logical icon size the table asks for.
    pixmap.setDevicePixelRatio(2.0);
    return QIcon(pixmap);
}

QTableWidgetItem* cell(const QString& text, const QString& spoken) {
    auto* item = new QTableWidgetItem(text);
    // Without ItemIsEditable, a cell can be selected and read but never edited.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignCenter);
    item->setData(Qt::AccessibleTextRole, spoken);
    return item;
}

}  // namespace

QString itemWord(bool colours, const QString& name) {
    return colours ? name : shapeWord(name);
}

QString timesWords(int count) {
    // For example, 0 gives "0 times", 1 gives "1 time" and 5 gives "5 times".
    return count == 1 ? QStringLiteral("1 time") : QStringLiteral("%1 times").arg(count);
}

QString shareWords(const Tally& tally) {
    if (tally.asked == 0)
        return QStringLiteral("–");
    // For example, 3 right of 4 asked gives "75 %", and 2 of 3 (66.7) rounds to "67 %". Zero asked
    // returns the dash above and never divides.
    return QStringLiteral("%1 %").arg(qRound(100.0 * tally.right / tally.asked));
}

QTableWidget* makeProgressTable(bool colours, const QString& programFolder,
                                const QString& shapedirectory, QWidget* parent) {
    const int rows = colours ? int(kColorNames.size()) : int(kShapeStems.size());
    auto* table = new QTableWidget(rows, ColumnCount, parent);
    table->setObjectName(colours ? QStringLiteral("colourtable") : QStringLiteral("shapetable"));
    table->setAccessibleName(colours ? QStringLiteral("Colors") : QStringLiteral("Shapes"));
    table->setHorizontalHeaderLabels(
        {colours ? QStringLiteral("Color") : QStringLiteral("Shape"),
         QStringLiteral("Asked\nlast %1 days").arg(kRecentDays),
         QStringLiteral("Right first try\nlast %1 days").arg(kRecentDays),
         QStringLiteral("Asked\nall time"), QStringLiteral("Right first try\nall time")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setIconSize(QSize(kPictureSide, kPictureSide));
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    for (int row = 0; row < rows; ++row) {
        const QString name = colours ? kColorNames[size_t(row)] : kShapeStems[size_t(row)];
        const QString word = itemWord(colours, name);
        // The stem is joined straight onto shapedirectory, so that folder must end with its
        // separator. For example, a colour named red gives shapedirectory + "squred.jpg".
        const QString picture = colours ? shapedirectory + kSwatchStem + name + ".jpg"
                                        : shapedirectory + name + kShapeColour + ".jpg";
        auto* item = new QTableWidgetItem(pictureOf(nativeMediaPath(programFolder, picture)),
                                          capitalised(word));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // fillProgressTable reads this raw name back to look up the tallies, so it must be set
        // before the fill below.
        item->setData(Qt::UserRole, name);
        table->setItem(row, Item, item);
    }
    // Empty maps give every row default tallies, so the number cells exist before the columns and
    // rows are sized to their contents.
    fillProgressTable(*table, colours, {}, {});
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // The keyboard starts at the first cell, but nothing is marked until it
    // moves there.
    table->selectionModel()->setCurrentIndex(table->model()->index(0, Item),
                                             QItemSelectionModel::NoUpdate);
    return table;
}

QSize wholeTableSize(const QTableWidget& table) {
    // The frame is counted on both sides. The height adds the column header to the rows, because
    // the row header is hidden but still holds the rows' total length.
    const int frame = 2 * table.frameWidth();
    return {
        table.horizontalHeader()->length() + frame,
        table.horizontalHeader()->sizeHint().height() + table.verticalHeader()->length() + frame};
}

void fillProgressTable(QTableWidget& table, bool colours, const QMap<QString, Tally>& recent,
                       const QMap<QString, Tally>& allTime) {
    for (int row = 0; row < table.rowCount(); ++row) {
        // This expects the first cell made by makeProgressTable; another table has no such item
        // here.
        const QString name = table.item(row, Item)->data(Qt::UserRole).toString();
        const QString word = itemWord(colours, name);
        // A name missing from a map reads as a default Tally.
        const Tally week = recent.value(name);
        const Tally ever = allTime.value(name);
        const auto asked = [&](const Tally& tally, const QString& when) {
            return cell(QString::number(tally.asked),
                        QStringLiteral("%1: asked %2 %3").arg(word, timesWords(tally.asked), when));
        };
        const auto share = [&](const Tally& tally, const QString& when) {
            // With nothing asked, the cell shows the dash from shareWords and the spoken words say
            // "not asked" instead of a share.
            const QString spoken = tally.asked == 0
                                       ? QStringLiteral("%1: not asked %2").arg(word, when)
                                       : QStringLiteral("%1: %2 right at the first try %3")
                                             .arg(word, shareWords(tally), when);
            return cell(shareWords(tally), spoken);
        };
        const QString lastDays = QStringLiteral("in the last %1 days").arg(kRecentDays);
        const QString allDays = QStringLiteral("over all time");
        // setItem deletes any item already in the cell, so filling the table again replaces the
        // old cells.
        table.setItem(row, RecentAsked, asked(week, lastDays));
        table.setItem(row, RecentShare, share(week, lastDays));
        table.setItem(row, AllAsked, asked(ever, allDays));
        table.setItem(row, AllShare, share(ever, allDays));
    }
}

}  // namespace qv
