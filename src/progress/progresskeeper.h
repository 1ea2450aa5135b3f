#pragma once

#include <QObject>
#include <QString>

#include "progressbook.h"
#include "progressfile.h"
#include "timing/clock.h"

namespace qv {

// Records the game's first answers in the book, on the day the clock says,
// and saves the book: a minute after the first answer not yet on disk (so at
// most once a minute while a child plays), and whenever save() is called
// (the program ending).
class ProgressKeeper final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kSaveDelayMs = 60'000;

    // Reads file now.
    ProgressKeeper(Clock& clock, ProgressFile file, QObject* parent = nullptr);
    ~ProgressKeeper() override;

    ProgressBook& book() { return book_; }
    const ProgressFile& file() const { return file_; }
    // The local day on the clock: the day an answer now is kept under.
    QDate today() const;

    // A first answer (Game::firstAnswer); nothing is kept unless keepTrack.
    void answered(bool colours, const QString& asked, const QString& picked);
    // Writes the book when something is not yet on disk.
    void save();

    // The parent's choices, written at once.
    void setKeepTrack(bool keep);
    void forget();

private:
    Clock& clock_;
    const ProgressFile file_;
    ProgressBook book_;
    bool unsaved_ = false;
    Clock::CallbackId pendingSave_ = 0;
};

}  // namespace qv
