/*
 * Keeps the progress book in memory, loaded once at construction, and writes it back through
 * ProgressFile. An answer marks the book unsaved and schedules one delayed save on the clock.
 * Explicit saves and the parent's choices write immediately and cancel any pending save.
 */
#include "progresskeeper.h"

#include <QDateTime>

namespace qv {

ProgressKeeper::ProgressKeeper(Clock& clock, ProgressFile file, QObject* parent)
    : QObject(parent), clock_(clock), file_(std::move(file)), book_(file_.load()) {}

ProgressKeeper::~ProgressKeeper() {
    // Cancelling keeps the queued lambda, which captures this, from running after the keeper is
    // gone. Unsaved answers are not written here.
    clock_.cancel(pendingSave_);
}

void ProgressKeeper::answered(bool colours, const QString& asked, const QString& picked) {
    if (!book_.keepTrack())
        return;
    if (!book_.record(today(), colours, asked, picked))
        return;
    unsaved_ = true;
    // Only the first unsaved answer schedules a save; later answers ride on the pending one, so
    // there is at most one write per kSaveDelayMs.
    if (!pendingSave_)
        pendingSave_ = clock_.callAfter(kSaveDelayMs, [this] {
            // Cleared before save(), so that its cancel() does not aim at a callback that has
            // already fired.
            pendingSave_ = 0;
            save();
        });
}

QDate ProgressKeeper::today() const {
    return QDateTime::fromMSecsSinceEpoch(clock_.wallClockMs()).date();
}

void ProgressKeeper::save() {
    clock_.cancel(pendingSave_);
    pendingSave_ = 0;
    if (!unsaved_)
        return;
    // A file that cannot be written now is tried again with the next answer.
    unsaved_ = !file_.save(book_);
}

void ProgressKeeper::setKeepTrack(bool keep) {
    book_.setKeepTrack(keep);
    unsaved_ = true;
    save();
}

void ProgressKeeper::forget() {
    book_.forget();
    unsaved_ = true;
    save();
}

}  // namespace qv
