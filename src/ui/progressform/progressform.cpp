#include "progressform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "catalogue/tables.h"
#include "progress/progresskeeper.h"
#include "progresstable.h"
#include "ui/accessibility.h"
#include "ui/appicon.h"
#include "ui/fonts.h"
#include "ui/toplevelwindows.h"

namespace qv {

namespace {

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

    colourtable_ = makeProgressTable(true, programFolder, shapedirectory, this);
    shapetable_ = makeProgressTable(false, programFolder, shapedirectory, this);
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
    mixups_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mixups_->setFocusPolicy(Qt::StrongFocus);
    mixups_->setAccessibleDescription(QStringLiteral("Mixed up most often"));

    keeptrackcheck_ = new QCheckBox(QStringLiteral("&Keep track of answers"), this);
    keeptrackcheck_->setObjectName(QStringLiteral("keeptrackcheck"));
    forgetbut_ = new QPushButton(QStringLiteral("&Forget all answers…"), this);
    forgetbut_->setObjectName(QStringLiteral("forgetbut"));
    closebut_ = new QPushButton(QStringLiteral("Close"), this);
    closebut_->setObjectName(QStringLiteral("closebut"));
    closebut_->setDefault(true);

    auto* choices = new QHBoxLayout;
    choices->addWidget(keeptrackcheck_);
    choices->addStretch(1);
    choices->addWidget(forgetbut_);
    choices->addWidget(closebut_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(tables, 1);
    layout->addWidget(mixupsHeading);
    layout->addWidget(mixups_);
    layout->addLayout(choices);

    setTabOrder(colourtable_, shapetable_);
    setTabOrder(shapetable_, mixups_);
    setTabOrder(mixups_, keeptrackcheck_);
    setTabOrder(keeptrackcheck_, forgetbut_);
    setTabOrder(forgetbut_, closebut_);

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
    forgetconfirm_->setDefaultButton(keep);
    forgetconfirm_->setEscapeButton(keep);

    connect(keeptrackcheck_, &QCheckBox::toggled, this,
            [this](bool keep) { keeper_.setKeepTrack(keep); });
    connect(forgetbut_, &QPushButton::clicked, this, &progressform::askToForget);
    connect(forgetconfirm_, &QMessageBox::buttonClicked, this, [this, forget](auto* button) {
        if (button != forget)
            return;
        keeper_.forget();
        refresh();
    });
    connect(closebut_, &QPushButton::clicked, this, &QWidget::close);

    refresh();
}

progressform::~progressform() = default;

QString progressform::mixUpWords(bool colours, const QString& asked, const QString& picked,
                                 int count) {
    const auto word = [colours](const QString& name) { return colours ? name : shapeWord(name); };
    return QStringLiteral("%1 taken for %2: %3").arg(word(picked), word(asked), timesWords(count));
}

void progressform::refresh() {
    const ProgressBook& book = keeper_.book();
    const QDate today = keeper_.today();
    for (const bool colours : {true, false})
        fillProgressTable(colours ? *colourtable_ : *shapetable_, colours,
                          book.lastDays(colours, today, kRecentDays), book.allTime(colours));

    QStringList lines;
    for (const MixUp& mixUp : book.topMixUps(kMixUpsShown))
        lines << mixUpWords(mixUp.colours, mixUp.asked, mixUp.picked, mixUp.count);
    mixups_->setText(lines.isEmpty() ? QStringLiteral("No mix-ups so far.") : lines.join('\n'));

    const QSignalBlocker quiet(keeptrackcheck_);
    keeptrackcheck_->setChecked(book.keepTrack());
}

void progressform::askToForget() {
    forgetconfirm_->open();
}

void progressform::showAsDialog(QWidget* owner) {
    // The keyboard starts in the answers; Escape closes.
    colourtable_->setFocus();
    // Every cell at a glance, unless a large text size on a small screen
    // leaves too little room: the tables scroll then.
    for (QTableWidget* table : {colourtable_, shapetable_})
        table->setFixedSize(wholeTableSize(*table));
    adjustSize();
    const QScreen* screen = owner ? owner->screen() : this->screen();
    const QSize room = screen ? screen->availableGeometry().size() - QSize(40, 80) : size();
    if (size().width() > room.width() || size().height() > room.height()) {
        // Never larger than the whole table, so that the shorter one does
        // not grow a blank strip.
        for (QTableWidget* table : {colourtable_, shapetable_})
            table->setMinimumSize(QSize(0, 0));
        resize(size().boundedTo(room));
    }
    // Like the program's other dialogs: sized to what it shows, not resized.
    setFixedSize(size());
    showModal(*this, owner);
}

void progressform::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace qv
