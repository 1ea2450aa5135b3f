// Saves the two books of twoBooks(argv[2]) to the file argv[1], one after the
// other, for ever: the progress test kills it at random moments.
#include <QCoreApplication>

#include <cstdio>

#include "progress/progressfile.h"
#include "twobooks.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const qv::ProgressFile file(QString::fromLocal8Bit(argv[1]));
    const auto [first, second] = twoBooks(QByteArray(argv[2]).toInt());
    std::puts("writing");
    std::fflush(stdout);
    for (bool odd = true;; odd = !odd)
        file.save(odd ? second : first);
}
