/*
 * Reads and writes the progress book as a single JSON file at a fixed path. load() returns an
 * empty book when the file is absent. When the file cannot be opened or parsed, load() renames it
 * aside through setAside() and also returns an empty book. save() writes through QSaveFile, so the
 * earlier file stays in place until commit() succeeds.
 */
#include "progressfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/logging.h"
#include "progressjson.h"

namespace qv {

ProgressFile::ProgressFile(QString path) : path_(std::move(path)) {}

ProgressFile ProgressFile::forCurrentUser() {
    return ProgressFile(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        QStringLiteral("/quorvellearning/progress.json"));
}

ProgressBook ProgressFile::load() const {
    QFile file(path_);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        setAside(file.errorString());
        return {};
    }
    QString why;
    const std::optional<ProgressBook> book = progressFromJson(file.readAll(), &why);
    // A read error that surfaces after parsing overrides the parse result, so a partly read file
    // is set aside even if the bytes it did read happened to parse.
    if (file.error() != QFileDevice::NoError)
        why = file.errorString();
    file.close();
    if (book && why.isEmpty())
        return *book;
    setAside(why);
    return {};
}

void ProgressFile::setAside(const QString& why) const {
    // The suffix has second resolution. If the rename fails, for example because a file of that
    // name already exists, only the warning differs and the damaged file stays where it is.
    const QString aside = path_ + QStringLiteral(".damaged-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (QFile::rename(path_, aside))
        qCWarning(lcProgram).noquote()
            << "The progress file" << path_ << "could not be read (" << why << "); it is kept as"
            << aside << "and progress starts afresh.";
    else
        qCWarning(lcProgram).noquote() << "The progress file" << path_ << "could not be read ("
                                       << why << ") nor moved aside; progress starts afresh.";
}

bool ProgressFile::save(const ProgressBook& book) const {
    const QString folder = QFileInfo(path_).absolutePath();
    QSaveFile file(path_);
    // The steps short-circuit in order, and an uncommitted QSaveFile discards its temporary copy.
    // Any failure therefore leaves the earlier file untouched, and errorString() reports the step
    // that failed.
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) ||
        file.write(progressToJson(book)) < 0 || !file.commit()) {
        qCWarning(lcProgram).noquote()
            << "The progress file" << path_ << "could not be written:" << file.errorString();
        return false;
    }
    return true;
}

}  // namespace qv
