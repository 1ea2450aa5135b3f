#pragma once

#include <QString>

#include "progressbook.h"

namespace qv {

// The progress file: the book read whole and written whole.
//
// It lives among the user's data, not with the settings, and is never
// anything but replaced whole: a program killed while saving leaves the
// earlier file. A file that cannot be read or is damaged is moved aside
// (progress.json.damaged-YYYYMMDD-HHMMSS, for a parent to look at) and the
// book starts afresh; a folder that cannot be written is said on the log.
// Neither ever stops the program.
class ProgressFile {
public:
    explicit ProgressFile(QString path);

    // $XDG_DATA_HOME/quorvellearning/progress.json
    static ProgressFile forCurrentUser();

    const QString& path() const { return path_; }

    // The book the file holds; a new one (keeping track) when there is no
    // file, or after moving a bad one aside.
    ProgressBook load() const;
    // False (and said on the log) when the file could not be written.
    bool save(const ProgressBook& book) const;

private:
    void setAside(const QString& why) const;

    QString path_;
};

}  // namespace qv
