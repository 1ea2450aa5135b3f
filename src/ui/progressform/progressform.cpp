/*
 * Shows what a ProgressKeeper has recorded: one table for colours and one for shapes, a list of
 * the most frequent mix-ups, a check box that turns recording on or off, and a confirmed way to
 * forget everything. The constructor builds and lays out the widgets, connects them to the keeper,
 * and fills them through refresh, which runs again after each forget. showAsDialog sets the focus,
 * fits the tables to the owner's screen, fixes the window's size and shows it modally. fitTables
 * leaves the tables whole unless the window would exceed the screen's free area, and then shortens
 * and narrows them so that they scroll.
 */
#include "progressform.h"

#include <algorithm>
#include <array>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "progress/progresskeeper.h"
#include "progresstable.h"
#include "ui/accessibility.h"
#include "ui/appicon.h"
#include "ui/fonts.h"
#include "ui/toplevelwindows.h"

namespace qv {

namespace {

// The table headings and the mix-ups heading share this font.
QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(sansSerif(11, true));
    return label;
}

}  // namespace

progressform::progressform(ProgressKeeper& keeper, const QString& programFolder,
                           const QString& shapedirectory)
    : QWidget(nullptr, Qt::Dialog), keeper_(keeper) {
    setObjectName(QStringLiteral("progressform"));
    setWindowTitle(QStringLiteral("Quorvel Learning Progress"));
    setWindowIcon(appIcon());
    setAccessibleRole(*this, QAccessible::Window);
    useFixedWindowFrame(*this);

    auto* intro = new QLabel(
        QStringLiteral("How the child answered in Play Colors and Play Shapes: the first answer "
                       "to each question counts. Kept on this computer only."),
        this);
    intro->setWordWrap(true);

    // The first argument selects the colours table; refresh fills each table with the matching
    // flag.
    colourtable_ = makeProgressTable(true, programFolder, shapedirectory, this);
    shapetable_ = makeProgressTable(false, programFolder, shapedirectory, this);
    // Each heading's mnemonic moves the focus to its buddy table.
    auto* colourHeading = heading(QStringLiteral("&Colors"), this);
    colourHeading->setBuddy(colourtable_);
    auto* shapeHeading = heading(QStringLiteral("&Shapes"), this);
    shapeHeading->setBuddy(shapetable_);

    auto* tables = new QGridLayout;
    tables->addWidget(colourHeading, 0, 0);
    tables->addWidget(shapeHeading, 0, 1);
    tables->addWidget(colourtable_, 1, 0, Qt::AlignTop);
    tables->addWidget(shapetable_, 1, 1, Qt::AlignTop);

    auto* mixupsHeading = heading(QStringLiteral("Mixed up most often"), this);
    mixups_ = new QLabel(this);
    mixups_->setObjectName(QStringLiteral("mixups"));
    // Selectable and given strong focus, so the mix-ups text can be reached from the keyboard.
    mixups_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mixups_->setFocusPolicy(Qt::StrongFocus);
    mixups_->setAccessibleDescription(QStringLiteral("Mixed up most often"));

    keeptrackcheck_ = new QCheckBox(QStringLiteral("&Keep track of answers"), this);
    keeptrackcheck_->setObjectName(QStringLiteral("keeptrackcheck"));
    forgetbut_ = new QPushButton(QStringLiteral("&Forget all answers…"), this);
    forgetbut_->setObjectName(QStringLiteral("forgetbut"));
    closebut_ = new QPushButton(QStringLiteral("Close"), this);
    closebut_->setObjectName(QStringLiteral("closebut"));
    // Close is the default button; keyPressEvent also sends Return to it when no push button has
    // the focus.
    closebut_->setDefault(true);

    auto* choices = new QHBoxLayout;
    choices->addWidget(keeptrackcheck_);
    choices->addStretch(1);
    choices->addWidget(forgetbut_);
    choices->addWidget(closebut_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    // The tables row takes any extra height.
    layout->addLayout(tables, 1);
    layout->addWidget(mixupsHeading);
    layout->addWidget(mixups_);
    layout->addLayout(choices);

    setTabOrder(colourtable_, shapetable_);
    setTabOrder(shapetable_, mixups_);
    setTabOrder(mixups_, keeptrackcheck_);
    setTabOrder(keeptrackcheck_, forgetbut_);
    setTabOrder(forgetbut_, closebut_);

    // Made once and reused for every request; as a child of the form, it is destroyed with it.
    forgetconfirm_ = new QMessageBox(QMessageBox::Question, QStringLiteral("Forget all answers"),
                                     QStringLiteral("Forget every answer kept on this computer? "
                                                    "This cannot be undone."),
                                     QMessageBox::NoButton, this);
    forgetconfirm_->setObjectName(QStringLiteral("forgetconfirm"));
    QPushButton* forget =
        forgetconfirm_->addButton(QStringLiteral("&Forget"), QMessageBox::DestructiveRole);
    forget->setObjectName(QStringLiteral("forgetyes"));
    QPushButton* keep =
        forgetconfirm_->addButton(QStringLiteral("&Keep them"), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("forgetno"));
    // Keep is both default and escape button, so neither Return nor Escape in the box forgets
    // anything.
    forgetconfirm_->setDefaultButton(keep);
    forgetconfirm_->setEscapeButton(keep);

    // Any change of the box, from a click or the keyboard, goes straight to the keeper; refresh
    // blocks this while it sets the box.
    connect(keeptrackcheck_, &QCheckBox::toggled, this,
            [this](bool keep) { keeper_.setKeepTrack(keep); });
    connect(forgetbut_, &QPushButton::clicked, this, &progressform::askToForget);
    // Only the Forget button acts; after forgetting, everything is filled again from the now-empty
    // book.
    connect(forgetconfirm_, &QMessageBox::buttonClicked, this, [this, forget](auto* button) {
        if (button != forget)
            return;
        keeper_.forget();
        refresh();
    });
    connect(closebut_, &QPushButton::clicked, this, &QWidget::close);

    // The first fill, before the form is ever shown.
    refresh();
}

progressform::~progressform() = default;

QString progressform::mixUpWords(bool colours, const QString& asked, const QString& picked,
                                 int count) {
    // The picked item comes first, then the asked one, then the count in words from timesWords.
    return QStringLiteral("%1 taken for %2: %3")
        .arg(itemWord(colours, picked), itemWord(colours, asked), timesWords(count));
}

void progressform::refresh() {
    const ProgressBook& book = keeper_.book();
    const QDate today = keeper_.today();
    // Each table gets the last kRecentDays up to today and the all-time totals.
    for (const bool colours : {true, false})
        fillProgressTable(colours ? *colourtable_ : *shapetable_, colours,
                          book.lastDays(colours, today, kRecentDays), book.allTime(colours));

    QStringList lines;
    // Up to kMixUpsShown lines, one per mix-up; with none at all, one fixed sentence stands in
    // their place.
    for (const MixUp& mixUp : book.topMixUps(kMixUpsShown))
        lines << mixUpWords(mixUp.colours, mixUp.asked, mixUp.picked, mixUp.count);
    mixups_->setText(lines.isEmpty() ? QStringLiteral("No mix-ups so far.") : lines.join('\n'));

    // With signals blocked, setting the box does not call setKeepTrack with the value just read
    // from the book.
    const QSignalBlocker quiet(keeptrackcheck_);
    keeptrackcheck_->setChecked(book.keepTrack());
}

void progressform::askToForget() {
    // QMessageBox::open returns at once; the choice arrives through buttonClicked.
    forgetconfirm_->open();
}

void progressform::showAsDialog(QWidget* owner) {
    // The keyboard starts in the answers; Escape closes.
    colourtable_->setFocus();
    const QScreen* screen = owner ? owner->screen() : this->screen();
    // The room is the screen's available area less 40 by 80. With no screen, the default QSize is
    // invalid, and fitTables keeps the whole tables.
    fitTables(screen ? screen->availableGeometry().size() - QSize(40, 80) : QSize());
    // Like the program's other dialogs: sized to what it shows, not resized.
    setFixedSize(size());
    showModal(*this, owner);
}

void progressform::fitTables(QSize room) {
    // Every cell at a glance, unless a large text size on a small screen
    // leaves too little room: then the tables give up what is missing, and
    // scroll.
    const std::array<QTableWidget*, 2> tables{colourtable_, shapetable_};
    std::array<QSize, 2> whole;
    // First pass: every table at the size that shows each cell, and the window shrunk around them.
    for (std::size_t i = 0; i < tables.size(); ++i) {
        whole[i] = wholeTableSize(*tables[i]);
        tables[i]->setFixedSize(whole[i]);
    }
    shrinkToContents();
    const QSize wholeWindow = size();
    // Nothing more is done when the whole window fits the room or there is no room to fit.
    if (!room.isValid() ||
        (wholeWindow.height() <= room.height() && wholeWindow.width() <= room.width()))
        return;

    // The width a vertical scroll bar takes in this style.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Side by side, the tables share one row of rowHeight.
    const auto place = [&](int rowHeight) {
        std::array<QSize, 2> fitted;
        int widthGained = 0;
        for (std::size_t i = 0; i < tables.size(); ++i) {
            const QTableWidget& table = *tables[i];
            // Never shorter than the headings and two rows: a table that
            // small no longer tells anything at a glance.
            const int shortest = table.horizontalHeader()->sizeHint().height() +
                                 2 * table.rowHeight(0) + 2 * table.frameWidth();
            // A table keeps its whole width and is cut in height to rowHeight, though never below
            // its shortest and never above its whole height.
            fitted[i] = {whole[i].width(),
                         std::min(whole[i].height(), std::max(rowHeight, shortest))};
            // A table that scrolls up and down needs the width of its scroll
            // bar, or it would scroll sideways too.
            if (fitted[i].height() < whole[i].height()) {
                // The scroll bar's width is added to the table and counted in widthGained, which
                // adds to the total width the window must lose.
                fitted[i].rwidth() += bar;
                widthGained += bar;
            }
        }
        // How much wider than the room the window would be, bar widths included; zero when it
        // fits.
        const int overWidth = std::max(0, wholeWindow.width() + widthGained - room.width());
        // An odd excess goes mostly to the first table: overWidth 7 takes 4 from the colours table
        // and 3 from the shapes table, and neither is narrowed below a third of its whole width.
        for (std::size_t i = 0; i < tables.size(); ++i) {
            // What is missing in width is shared between the two.
            const int lessWide = i == 0 ? (overWidth + 1) / 2 : overWidth / 2;
            fitted[i].rwidth() = std::max(fitted[i].width() - lessWide, whole[i].width() / 3);
            tables[i]->setFixedSize(fitted[i]);
        }
        shrinkToContents();
    };
    // The taller table, less the window's overflow: whole heights 300 and 260 in a 700-high window
    // with 620 of room give rowHeight 220.
    const int rowHeight = std::max(whole[0].height(), whole[1].height()) -
                          std::max(0, wholeWindow.height() - room.height());
    // After the first pass, a window still too tall is placed again with the rows shorter by
    // exactly what is left over.
    place(rowHeight);
    // Narrower, the words above the tables may take another line.
    if (height() > room.height())
        place(rowHeight - (height() - room.height()));
}

void progressform::shrinkToContents() {
    // The size hints of the layouts within are only brought up to date by
    // activating the whole layout.
    layout()->activate();
    // adjustSize then takes the window down to the refreshed hint.
    adjustSize();
}

void progressform::keyPressEvent(QKeyEvent* event) {
    // Escape closes the form, whatever control has the focus.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // As in a dialog: Return presses the button with the focus, or else Close.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A held key clicks once only; auto-repeated presses are dropped.
        if (!event->isAutoRepeat()) {
            // Return on the Forget button opens the confirmation box; with the focus anywhere
            // else, it presses Close.
            auto* focused = qobject_cast<QPushButton*>(focusWidget());
            (focused ? focused : closebut_)->click();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace qv
