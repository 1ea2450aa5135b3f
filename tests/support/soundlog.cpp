/*
 * Registers with QtTest a warning expected to name a skipped sound or tune, matching the path
 * literally by escaping it.
 */
#include "soundlog.h"

#include <QRegularExpression>
#include <QtTest>

namespace qvtest {

void expectSkipped(const QString& path) {
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(" skipped the (sound|tune) %1: ")
                                                .arg(QRegularExpression::escape(path))));
}

}  // namespace qvtest
