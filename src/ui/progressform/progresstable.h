#pragma once

#include <QMap>
#include <QSize>
#include <QString>

#include "progress/progressbook.h"

class QTableWidget;
class QWidget;

namespace qv {

// The recent days a table counts apart from all time.
inline constexpr int kRecentDays = 7;

// The word for an item: a colour's name, or a shape stem's word.
QString itemWord(bool colours, const QString& name);

// One table of the parents' window: a row per colour (or shape) with its
// picture and name, then the questions asked and the share answered right at
// the first try, for the recent days and for all time. Every cell says in
// words what it shows, so that a screen reader can read the table cell by cell.
QTableWidget* makeProgressTable(bool colours, const QString& programFolder,
                                const QString& shapedirectory, QWidget* parent);
// The size that shows every cell without scrolling.
QSize wholeTableSize(const QTableWidget& table);
void fillProgressTable(QTableWidget& table, bool colours, const QMap<QString, Tally>& recent,
                       const QMap<QString, Tally>& allTime);

// "1 time", "5 times".
QString timesWords(int count);
// "75 %", or a dash when nothing was asked.
QString shareWords(const Tally& tally);

}  // namespace qv
