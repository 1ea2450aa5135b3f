// The options dialog and the game window's Options menu.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QXmlStreamReader>
#include <QtTest>

#include "game/game.h"
#include "pictures/transitionpicture.h"
#include "sound/soundplayer.h"
#include "support/gamerig.h"
#include "timing/timer.h"
#include "ui/accessibility.h"
#include "ui/focusframe.h"
#include "ui/mainform/mainform.h"
#include "ui/options/options.h"
#include "ui/options/panel.h"
#include "ui/options/tabcontrol.h"
#include "ui/options/titledframe.h"
#include "ui/selectform/selectform.h"

using namespace qv;
using qvtest::GameRig;
using qvtest::TestProgram;
using qvtest::whenDialogOpens;

namespace {

using Texts = QMap<QString, QString>;

// The twelve keys that storedTexts reads back; QMap equality against defaultTexts only holds if
// this list and kSettingKeys name the same keys.
const QStringList kEveryKey{"runonce",        "changebackground",    "backchange",
                            "shapedirectory", "playmusic",           "sameobject",
                            "howmanytimes",   "howtochangepictures", "fxspeed",
                            "playsameobj",    "repeatquestion",      "fxplayspeed"};

// The store's twelve texts after the first run.
Texts defaultTexts() {
    // Built from the program's key table, taking each entry's key and defaultText as Latin-1 text,
    // so expectations follow that table rather than copies of its values.
    Texts texts;
    for (const auto& key : kSettingKeys)
        texts[QString::fromLatin1(key.key)] = QString::fromLatin1(key.defaultText);
    return texts;
}

// Reads the store as it is now, key by key, so a comparison sees exactly what the last save wrote
// to each of the twelve keys.
Texts storedTexts(const TestProgram& program) {
    Texts texts;
    for (const QString& key : kEveryKey)
        texts[key] = program.storedText(key);
    return texts;
}

// Gives the current entry and then every entry in list order; a list holding 1,5,10 with 5 chosen
// reads "5 of 1,5,10".
QString entries(const QComboBox* list) {
    QStringList texts;
    for (int k = 0; k < list->count(); ++k)
        texts << list->itemText(k);
    return list->currentText() + " of " + texts.join(',');
}

// What the dialog shows, one line a setting.
QStringList shown(const options& dialog) {
    // The check boxes read as "on" or "off"; option pairs and lists are spelt out separately
    // below.
    const auto check = [](const QCheckBox* box) { return box->isChecked() ? "on" : "off"; };
    // The order of these lines must match kShownByDefault. "dependants" is "enabled" or "disabled"
    // only when all three controls agree, and "mixed" otherwise; a pair of option buttons reads
    // "both" when both or neither are checked.
    return {
        QStringLiteral("changebackcheck %1").arg(check(dialog.changebackcheck)),
        QStringLiteral("dependants %1")
            .arg(dialog.changelabel->isEnabled() && dialog.backlistcount->isEnabled() &&
                         dialog.piclabel->isEnabled()
                     ? "enabled"
                 : !dialog.changelabel->isEnabled() && !dialog.backlistcount->isEnabled() &&
                         !dialog.piclabel->isEnabled()
                     ? "disabled"
                     : "mixed"),
        "backlistcount " + entries(dialog.backlistcount),
        QStringLiteral("shapes %1")
            .arg(dialog.standardopt->isChecked() == dialog.plasticopt->isChecked() ? "both"
                 : dialog.standardopt->isChecked()                                 ? "standard"
                                                                                   : "plastic"),
        QStringLiteral("playmusiccheck %1").arg(check(dialog.playmusiccheck)),
        QStringLiteral("usesamecheck %1").arg(check(dialog.usesamecheck)),
        "repeatobj " + entries(dialog.repeatobj),
        QStringLiteral("change %1")
            .arg(dialog.timeropt->isChecked() == dialog.keyboardopt->isChecked() ? "both"
                 : dialog.timeropt->isChecked()                                  ? "timer"
                                                                                 : "keyboard"),
        "fxspeedlist " + entries(dialog.fxspeedlist),
        QStringLiteral("playusessameobject %1").arg(check(dialog.playusessameobject)),
        QStringLiteral("repeatoption %1").arg(check(dialog.repeatoption)),
        "Playfxspeedlist " + entries(dialog.Playfxspeedlist),
    };
}

// What shown() gives for a dialog opened on an empty store: the third page's "repeatoption" is on
// and every list stands at its usual entry.
const QStringList kShownByDefault{
    "changebackcheck on",
    "dependants enabled",
    "backlistcount 5 of 1,5,10,15,20,25,30",
    "shapes standard",
    "playmusiccheck on",
    "usesamecheck off",
    "repeatobj 1 of 1,2,3,4,5,6,7,8",
    "change timer",
    "fxspeedlist 10 of 1,5,10,15,20,25,30,35,40",
    "playusessameobject off",
    "repeatoption on",
    "Playfxspeedlist 10 of 1,5,10,15,20,25,30,35,40",
};

// The lines of kShownByDefault, with those that start like a changed line replaced.
QStringList shownWith(const QStringList& changed) {
    // Lines are matched by their first word only, so "shapes plastic" replaces "shapes standard";
    // a change whose first word matches no line is dropped without a trace.
    QStringList lines = kShownByDefault;
    for (const QString& change : changed)
        for (QString& line : lines)
            if (line.section(' ', 0, 0) == change.section(' ', 0, 0))
                line = change;
    return lines;
}

// Brings the page that holds control to the front, by its tab, as a user would.
void showPageOf(options& dialog, QWidget* control) {
    // Every tab whose page holds the control is clicked. A control on no page, such as the tab
    // control itself, leaves the current page as it is.
    TabControl* tabs = dialog.vaTabPro1;
    for (int index = 0; index < tabs->count(); ++index) {
        if (!tabs->page(index)->isAncestorOf(control))
            continue;
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        // A failing QCOMPARE returns from this helper only, so the caller goes on after the
        // failure has been recorded.
        QCOMPARE(tabs->currentIndex(), index);
    }
}

// "name" clicks a box or an option button; "name=value" picks a list entry.
void change(options& dialog, const QString& what) {
    // For "repeatobj=4" the name is "repeatobj" and the value "4"; a text without '=' is taken
    // whole as the name.
    const QString name = what.section('=', 0, 0);
    auto* control = dialog.findChild<QWidget*>(name);
    // A name that finds no child ends the helper here; the test is already marked as failed.
    QVERIFY2(control, qPrintable(name));
    showPageOf(dialog, control);
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        // findText matches exactly and case-sensitively, so "5" never picks "15". setCurrentIndex
        // emits currentIndexChanged but not activated.
        const int index = list->findText(what.section('=', 1));
        QVERIFY2(index >= 0, qPrintable(what));
        list->setCurrentIndex(index);
    } else {
        // The click lands 8 pixels in from the left, halfway down, near the indicator of a check
        // box or option button, whatever the width of its caption.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
    }
}

// Hidden dialogs are passed over, so this finds the one the user currently sees, or null when none
// is up.
options* openOptions() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<options*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Hidden dialogs count too, so 0 means every options dialog has been destroyed, not merely closed.
int optionsAlive() {
    int alive = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        alive += qobject_cast<options*>(w) ? 1 : 0;
    return alive;
}

// The learn picture comes first, then four answers, so rig.answers() must hold at least four.
QList<TransitionPicture*> pictures(GameRig& rig) {
    const auto answers = rig.answers();
    return {rig.learnPicture(), answers[0], answers[1], answers[2], answers[3]};
}

// WriteOnly truncates the store's file. The length 19 is given explicitly so the NUL after
// "fxspeed=" is written; a byte array built from a C string would stop at that NUL. The file is
// closed when it goes out of scope.
void damageStore(TestProgram& program) {
    QFile file(program.store.fileFor(kApplicationName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("[colors]\nfxspeed=\0\n", 19));
}

// Widgets of any other kind yield an empty caption, and shownCaptions skips them.
QString captionOf(const QWidget* w) {
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* frame = qobject_cast<const TitledFrame*>(w))
        return frame->title();
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    return {};
}

// A caption as its window shows it: without the access key's mark, and the
// run of blanks that leaves room for a list read as an ellipsis.
QString shownCaption(QString caption) {
    // " &Repeat Object" followed by 17 blanks and "Times" becomes "Repeat Object … Times". Every
    // '&' is removed, and surrounding blanks are trimmed before the gap is replaced.
    static const QRegularExpression gap(QStringLiteral(" {2,}"));
    return caption.remove('&').trimmed().replace(gap, QStringLiteral(" \u2026 "));
}

// Walks submenus recursively. Separators and invisible actions are skipped, and so is the whole
// submenu under an invisible action.
void addMenuCaptions(const QList<QAction*>& actions, QStringList& captions) {
    for (const QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        captions << shownCaption(action->text());
        if (action->menu())
            addMenuCaptions(action->menu()->actions(), captions);
    }
}

// Every caption of the options dialog and of the menus, as shown.
QStringList shownCaptions(TestProgram& program) {
    // The dialog lives only for this function and is never shown; its children already carry their
    // captions.
    QStringList captions;
    options dialog(program.module1.settings, program.keepingSettings());
    for (const QWidget* control : dialog.findChildren<QWidget*>())
        if (const QString caption = captionOf(control); !caption.isEmpty())
            captions << shownCaption(caption);
    // Tab captions belong to the tab bar rather than to any widget, so they are collected here.
    for (int k = 0; k < dialog.vaTabPro1->count(); ++k)
        captions << shownCaption(dialog.vaTabPro1->tabBar()->tabText(k));
    // Both windows' menus are included because the help page describes their items as well.
    addMenuCaptions(program.forms->gameWindow().menuBar()->actions(), captions);
    addMenuCaptions(program.forms->select().menuBar()->actions(), captions);
    // Pages repeat captions, such as "Use the Same Object" and "Special Effects", so each caption
    // is kept once.
    captions.removeDuplicates();
    return captions;
}

// What the help page marks as a control's caption (class "caption").
QStringList captionsNamedInHelpPage() {
    // The page is read from the program's directory, as the macro gives it. A page that cannot be
    // opened gives an empty list, which fails every caption row and the non-empty check.
    QFile page(QStringLiteral(QUORVEL_PROGRAM_DIR "/help/colorhelp.htm"));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    QStringList named;
    QXmlStreamReader xml(&page);
    // The page is parsed as XML, so it must be well formed. After an error, atEnd() turns true and
    // the names found up to that point are returned.
    while (!xml.atEnd()) {
        // Nested markup inside a caption element counts toward its text, and simplified() folds
        // line breaks and blank runs, so wrapped HTML still matches a one-line caption.
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.attributes().value(QLatin1String("class")) == QLatin1String("caption"))
            named << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    // A parse error is only logged, not failed, so the comparison with the shown captions decides
    // the result.
    if (xml.hasError())
        qWarning("help page, line %lld: %s", xml.lineNumber(), qPrintable(xml.errorString()));
    return named;
}

}  // namespace

// Most slots start from a TestProgram with an empty store, build the dialog from
// program.module1.settings and program.keepingSettings(), and check widgets, the store or
// Settings. The menu tests drive the dialog from inside whenDialogOpens, while it is open and
// modal.
class TestOptions : public QObject {
    Q_OBJECT

private slots:
    // The window is checked as a user meets it: its title with the trailing blank, a fixed size,
    // and a plain dialog frame that offers a close button only.
    void theWindow() {
        TestProgram program;
        program.useSettings({});
        options dialog(program.module1.settings, program.keepingSettings());
        // The trailing blank in the title is part of the expected text.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Options "));
        QCOMPARE(dialog.size(), QSize(520, 411));
        // Equal minimum and maximum sizes are what keep the window from being resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        const Qt::WindowFlags flags = dialog.windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!dialog.windowIcon().isNull());

        TabControl* tabs = dialog.vaTabPro1;
        // The tab control starts 2 pixels above the dialog and reaches 2 pixels past its right
        // edge.
        QCOMPARE(tabs->geometry(), QRect(0, -2, 522, 415));
        QCOMPARE(tabs->toolTip(), QStringLiteral("Saves changes."));
        QStringList captions;
        for (int k = 0; k < tabs->tabBar()->count(); ++k)
            captions << tabs->tabBar()->tabText(k);
        QCOMPARE(captions, QStringList({"&Global Options", "&Learn Options", "&Play Options"}));
        QCOMPARE(tabs->tabBar()->font().pointSizeF(), 8.25);
        // The dialog opens on its third tab, "Play Options".
        QCOMPARE(tabs->currentIndex(), 2);
        // Every page's top-left corner is 4 right of and 47 below the tab control's.
        for (int k = 0; k < 3; ++k)
            QCOMPARE(tabs->page(k)->mapTo(&dialog, QPoint(0, 0)), QPoint(4, 45));
        // The tabs stand above the page area and inside the control.
        const QRect bar = tabs->tabBar()->geometry();
        // The tab bar must fit within the first 47 pixels and inside the tab control's width.
        QVERIFY(bar.bottom() < 47 && bar.top() >= 0 && bar.right() < 522);
    }

    // The help page tells a parent where to click by the words on the screen.
    void helpPageNamesEveryCaption_data() {
        // One row per caption, named by the caption itself, so a failure names the missing words
        // directly.
        QTest::addColumn<QString>("caption");
        // A throwaway program is enough here; only the captions are collected from it.
        TestProgram program;
        program.useSettings({});
        for (const QString& caption : shownCaptions(program))
            QTest::newRow(qPrintable(caption)) << caption;
    }
    // The help page is parsed again for each row.
    void helpPageNamesEveryCaption() {
        QFETCH(QString, caption);
        QVERIFY2(captionsNamedInHelpPage().contains(caption),
                 qPrintable("the help page never names \"" + caption + "\""));
    }

    // The reverse direction: the help page must not name any caption that no window shows.
    void helpPageNamesOnlyCaptionsThatAreShown() {
        TestProgram program;
        program.useSettings({});
        const QStringList captions = shownCaptions(program);
        // This guards against shownCaptions finding almost nothing, which would let almost any
        // help page pass.
        QVERIFY(captions.size() > 25);
        const QStringList named = captionsNamedInHelpPage();
        QVERIFY(!named.isEmpty());
        for (const QString& name : named)
            QVERIFY2(captions.contains(name),
                     qPrintable("the help page names \"" + name + "\", which no window shows"));
    }

    // Columns: the object name, the direct parent's object name, the geometry within that parent,
    // the caption as captionOf reads it, and the tooltip. An empty caption means the control
    // carries no text of its own.
    void controlsAtTheirPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("inside");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tooltip");
        const QString lower = "The lower the value more it changes.";
        const QString faster = "The lower the value the faster the effect.";
        const QString inforce = "Repeat object to inforce colors or shapes.";
        const QString saves = "Saves changes.";
        // Each row is named after its control, so a failing row names the widget.
        const auto row = [](const char* name, const char* inside, QRect geometry,
                            const QString& caption, const QString& tooltip) {
            QTest::newRow(name) << name << inside << geometry << caption << tooltip;
        };
        row("SSFrame1", "globalpage", {20, 11, 471, 87}, "Background Options", "");
        row("changebackcheck", "SSFrame1", {16, 35, 172, 24}, "&Change Background",
            "Specifies if the background changes.");
        row("changelabel", "SSFrame1", {232, 24, 209, 49}, "Change &Background after", lower);
        row("backlistcount", "changelabel", {17, 15, 48, 24}, "",
            "Specifies how much the background changes.");
        row("piclabel", "changelabel", {71, 22, 88, 17}, "Pictures.", "");
        row("SSFrame4", "globalpage", {20, 99, 471, 133}, "Shapes to Use", "");
        row("standardopt", "SSFrame4", {15, 19, 212, 95}, "&Standard",
            "Uses standard color shapes");
        // Its access key is not P, which takes the "Play Options" tab.
        row("plasticopt", "SSFrame4", {279, 18, 212, 95}, "Pl&astic", "Uses plastic color shapes");
        row("SSFrame6", "globalpage", {20, 235, 471, 54}, "Music", "");
        row("playmusiccheck", "SSFrame6", {16, 21, 210, 24}, "Play Background &Music",
            "Allow music to play");
        // The OKAY buttons show a picture and no text, so their caption is expected to be empty.
        row("okaybutglobal", "globalpage", {404, 300, 86, 54}, "", saves);
        row("SSFrame2", "learnpage", {21, 24, 471, 87}, "Color and Shape Options", "");
        row("usesamecheck", "SSFrame2", {22, 36, 172, 24}, "&Use the Same Object", inforce);
        // The 17 blanks leave room for repeatobj, which sits 110 pixels into the panel.
        row("SSPanel3", "SSFrame2", {222, 29, 239, 38},
            " &Repeat Object" + QString(17, ' ') + "Times", lower);
        row("repeatobj", "SSPanel3", {110, 9, 61, 24}, "",
            "How many time to repeat the same color or shape.");
        row("SSFrame5", "learnpage", {21, 123, 471, 60}, "Change Shapes", "");
        row("timeropt", "SSFrame5", {25, 25, 93, 21}, "&Timer",
            "Allow the timer to change the objects.");
        row("keyboardopt", "SSFrame5", {338, 25, 93, 21}, "&Keyboard",
            "Allow the user to cycle through the objects.");
        row("SSFrame3", "learnpage", {22, 188, 470, 68}, "Special Effects Options", "");
        row("SSPanel1", "SSFrame3", {11, 27, 197, 30}, " &Special Effects ", faster);
        row("fxspeedlist", "SSPanel1", {120, 2, 61, 24}, "", faster);
        row("okayclose2", "learnpage", {404, 300, 86, 54}, "", saves);
        row("SSFrame7", "playpage", {16, 23, 471, 87}, "Color and Shape Options", "");
        row("playusessameobject", "SSFrame7", {22, 36, 172, 24}, "&Use the Same Object", inforce);
        row("SSFrame9", "playpage", {16, 122, 471, 87}, "Repeat Question", "");
        row("repeatoption", "SSFrame9", {22, 35, 172, 24}, "&Repeat",
            "If checked the question will be repeated after a long pause.");
        row("SSFrame8", "playpage", {16, 222, 470, 68}, "Special Effects Options", "");
        row("SSPanel2", "SSFrame8", {11, 27, 197, 30}, " &Special Effects ", faster);
        row("Playfxspeedlist", "SSPanel2", {120, 2, 61, 24}, "", faster);
        row("okayclose3", "playpage", {398, 300, 86, 54}, "", saves);
    }
    // Each control is looked up by its object name in a dialog that has been shown, so layout and
    // fonts have settled.
    void controlsAtTheirPlaces() {
        QFETCH(QString, name);
        QFETCH(QString, inside);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(QString, tooltip);
        TestProgram program;
        program.useSettings({});
        options dialog(program.module1.settings, program.keepingSettings());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* control = dialog.findChild<QWidget*>(name);
        QVERIFY(control);
        // Only the direct parent is compared, so a control moved into another frame fails even if
        // it lands at the same place on screen.
        QCOMPARE(control->parentWidget()->objectName(), inside);
        // A check box or option button may grow to its size hint: given width 172 and a size hint
        // of 180, the expected width is 180. Position and height must match exactly.
        if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
            // Wider only as far as its whole caption needs.
            QCOMPARE(control->pos(), geometry.topLeft());
            QCOMPARE(control->height(), geometry.height());
            QCOMPARE(control->width(), std::max(geometry.width(), control->sizeHint().width()));
        } else {
            QCOMPARE(control->geometry(), geometry);
        }
        QCOMPARE(captionOf(control), caption);
        QCOMPARE(control->toolTip(), tooltip);

        // Fonts and colours by kind; a caption shows whole.
        QFont font = control->font();
        // Frame titles are 12 point bold, and their title rectangle must end inside the frame.
        if (auto* frame = qobject_cast<TitledFrame*>(control)) {
            QCOMPARE(font.pointSizeF(), 12.0);
            QVERIFY(font.bold());
            QVERIFY(frame->titleRect().right() < frame->width());
        } else if (auto* button = qobject_cast<QCheckBox*>(control);
                   button || qobject_cast<QRadioButton*>(control)) {
            QCOMPARE(font.pointSizeF(), 12.0);
            QVERIFY(!font.bold());
            QVERIFY2(control->sizeHint().width() <= control->width(), "caption cut off");
        } else if (qobject_cast<QComboBox*>(control)) {
            // The lists are 9.75 point, unstretched and not editable, so only their listed
            // entries, and values the dialog inserts, can be chosen.
            QCOMPARE(font.pointSizeF(), 9.75);
            QVERIFY(!font.bold());
            QCOMPARE(font.stretch(), 100);
            QCOMPARE(static_cast<QComboBox*>(control)->isEditable(), false);
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            // The panels are labels: 9.75 point bold, dark blue on pale cyan. autoFillBackground
            // is what actually paints the cyan.
            QCOMPARE(font.pointSizeF(), 9.75);
            QVERIFY(font.bold());
            QCOMPARE(label->palette().color(QPalette::Active, QPalette::WindowText),
                     QColor(0, 0, 192));
            QCOMPARE(label->palette().color(QPalette::Window), QColor(192, 255, 255));
            QVERIFY(label->autoFillBackground());
            // The access key's mark is not drawn, so it is removed before the caption is measured.
            QString text = label->text().remove('&');
            const QFontMetrics metrics(font);
            QVERIFY2(metrics.horizontalAdvance(text) <= label->contentsRect().width(),
                     "caption cut off");
            // No word of a panel's caption hides under its list: with the list
            // out of the way, nothing of the caption is drawn where it stands.
            if (auto* list = label->findChild<QComboBox*>();
                list && label->alignment() & Qt::AlignVCenter) {
                QCOMPARE(label->buddy(), list);
                // The list is hidden only for the grab and shown again straight away, so later
                // checks see the panel as it was.
                list->hide();
                const QImage drawn = label->grab().toImage();
                list->show();
                const QColor cyan(192, 255, 255);
                int covered = 0, beside = 0;
                // Rows span the list's height; the outermost columns are skipped so the panel's
                // border is not taken for ink. A pixel counts as ink when it is not the exact
                // cyan.
                for (int y = list->y(); y <= list->geometry().bottom(); ++y)
                    for (int x = 1; x < drawn.width() - 1; ++x) {
                        const bool ink = drawn.pixelColor(x, y) != cyan;
                        if (x >= list->x() && x <= list->geometry().right())
                            covered += ink ? 1 : 0;
                        else
                            beside += ink ? 1 : 0;
                    }
                QCOMPARE(covered, 0);
                // Without this, a caption drawn nowhere in that band would pass the covered check
                // trivially.
                QVERIFY(beside > 0);
            }
        } else if (auto* okay = qobject_cast<QPushButton*>(control)) {
            // The OKAY buttons are picture buttons: an 80 by 48 icon on a pink button colour.
            QCOMPARE(okay->iconSize(), QSize(80, 48));
            QVERIFY(!okay->icon().isNull());
            QCOMPARE(okay->palette().color(QPalette::Button), QColor(255, 192, 192));
        }
    }

    // Every check box and option button shows its whole caption in its own
    // font, unnarrowed, on a scaled screen too (test_options_scaled runs this
    // at 200 %, where a caption measures a little wider): it takes the room
    // beside it, and stays clear of the next control by more than the focus
    // ring's width.
    void captionsShowWholeInTheirOwnFont() {
        // Every check box and option button in the dialog is checked, whatever page it stands on.
        TestProgram program;
        program.useSettings({});
        options dialog(program.module1.settings, program.keepingSettings());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        int buttons = 0;
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (!qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button))
                continue;
            ++buttons;
            const QString name = button->objectName();
            QVERIFY2(
                button->font().stretch() == QFont::Unstretched,
                qPrintable(
                    QStringLiteral("%1 narrowed to %2 %").arg(name).arg(button->font().stretch())));
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(name));
            // The frame is widened by the focus ring's thickness on the left and right only;
            // vertical overlap is not checked.
            const QRect ringed =
                button->geometry().adjusted(-FocusFrame::kThickness, 0, FocusFrame::kThickness, 0);
            // Only siblings under the same parent are compared. Windows and widgets that
            // isDecorative accepts are passed over.
            for (QWidget* other : button->parentWidget()->findChildren<QWidget*>(
                     QString(), Qt::FindDirectChildrenOnly)) {
                if (other != button && !other->isWindow() && !isDecorative(*other))
                    QVERIFY2(!other->geometry().intersects(ringed),
                             qPrintable(name + " meets " + other->objectName()));
            }
        }
        // Nine are expected: four on the first page, three on the second and two on the third.
        QCOMPARE(buttons, 9);
    }

    void decoration() {
        TestProgram program;
        program.useSettings({});
        options dialog(program.module1.settings, program.keepingSettings());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The first frame's title stands on yellow, the others on the page.
        const QImage frame = dialog.SSFrame1->grab().toImage();
        // The pixel sampled is one in from the title rectangle's corner, so it falls inside the
        // title area rather than on its edge.
        QCOMPARE(frame.pixelColor(dialog.SSFrame1->titleRect().topLeft() + QPoint(1, 1)),
                 QColor(255, 255, 0));
        const QImage other = dialog.SSFrame7->grab().toImage();
        QVERIFY(other.pixelColor(dialog.SSFrame7->titleRect().topLeft() + QPoint(1, 1)) !=
                QColor(255, 255, 0));
        // Two different hearts on the shape choices.
        const QImage standard = dialog.standardopt->icon().pixmap(90).toImage();
        const QImage plastic = dialog.plasticopt->icon().pixmap(90).toImage();
        QVERIFY(!standard.isNull() && !plastic.isNull());
        QVERIFY(standard != plastic);
        // The page area shows the gradient: pale at the top, dark green at the bottom.
        const QImage tabs = dialog.vaTabPro1->grab().toImage();
        // Samples 2 pixels inside the top and bottom of the page area, in the tab control's own
        // coordinates.
        const QRect area = dialog.vaTabPro1->pageArea();
        const QColor top = tabs.pixelColor(area.left() + 2, area.top() + 2);
        const QColor bottom = tabs.pixelColor(area.left() + 2, area.bottom() - 2);
        QVERIFY(top.lightness() > 200);
        QVERIFY(bottom.green() > bottom.red() && bottom.lightness() < 100);
    }

    void tabOrder() {
        TestProgram program;
        program.useSettings({});
        options dialog(program.module1.settings, program.keepingSettings());
        const QList<QWidget*> order{
            dialog.changebackcheck,    dialog.backlistcount,  dialog.standardopt,
            dialog.plasticopt,         dialog.playmusiccheck, dialog.okaybutglobal,
            dialog.usesamecheck,       dialog.repeatobj,      dialog.timeropt,
            dialog.keyboardopt,        dialog.fxspeedlist,    dialog.okayclose2,
            dialog.playusessameobject, dialog.repeatoption,   dialog.Playfxspeedlist,
            dialog.okayclose3};
        QList<QWidget*> chain;
        // Walks the focus chain once round, starting and stopping at changebackcheck. Widgets not
        // in the list, such as panels and the tab bar, are left out, so only the relative order of
        // the listed controls counts.
        QWidget* w = dialog.changebackcheck;
        do {
            if (order.contains(w))
                chain << w;
            w = w->nextInFocusChain();
        } while (w != dialog.changebackcheck);
        QCOMPARE(chain, order);

        // On screen the focus goes round the page that is shown.
        dialog.show();
        // The window must be active, or no widget holds focus to start from.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Focus starts on the first control of the page that is shown, page three.
        QCOMPARE(QApplication::focusWidget(), dialog.playusessameobject);
        QStringList visited;
        // Five presses go round the third page and its tab bar, named "tabs", and come back to the
        // start, never reaching the hidden pages' controls.
        for (int k = 0; k < 5; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, QStringList({"repeatoption", "Playfxspeedlist", "okayclose3", "tabs",
                                       "playusessameobject"}));
    }

    void accessKeys() {
        TestProgram program;
        program.useSettings({});
        options dialog(program.module1.settings, program.keepingSettings());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Alt+G selects the "Global Options" tab.
        QTest::keyClick(&dialog, Qt::Key_G, Qt::AltModifier);
        QCOMPARE(dialog.vaTabPro1->currentIndex(), 0);
        // A panel's key goes to its list.
        QTest::keyClick(&dialog, Qt::Key_B, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), dialog.backlistcount);
        // A button's key presses it visibly, then clicks it.
        QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!dialog.changebackcheck->isChecked());
        QVERIFY(!dialog.backlistcount->isEnabled());
        // Alt+L selects the "Learn Options" tab; Alt+K then chooses keyboardopt.
        QTest::keyClick(&dialog, Qt::Key_L, Qt::AltModifier);
        QCOMPARE(dialog.vaTabPro1->currentIndex(), 1);
        QTest::keyClick(&dialog, Qt::Key_K, Qt::AltModifier);
        QTRY_VERIFY(dialog.keyboardopt->isChecked());
    }

    void openingState_data() {
        // "stored" is written to the store before opening. "shownChanges" is laid over
        // kShownByDefault through shownWith. "storedByOkay" gives the keys whose text after OKAY
        // differs from the defaults.
        QTest::addColumn<Texts>("stored");
        QTest::addColumn<QStringList>("shownChanges");
        QTest::addColumn<Texts>("storedByOkay");
        QTest::newRow("defaults") << Texts{} << QStringList{} << Texts{};
        // By these rows, a capitalised or empty shape folder shows plastic, and OKAY writes it
        // back as "\\shapes1\\".
        QTest::newRow("shape folder in capitals")
            << Texts{{"shapedirectory", "\\Shapes\\"}} << QStringList{"shapes plastic"}
            << Texts{{"shapedirectory", "\\shapes1\\"}};
        QTest::newRow("plastic shapes")
            << Texts{{"shapedirectory", "\\shapes1\\"}} << QStringList{"shapes plastic"}
            << Texts{{"shapedirectory", "\\shapes1\\"}};
        QTest::newRow("shape folder empty")
            << Texts{{"shapedirectory", ""}} << QStringList{"shapes plastic"}
            << Texts{{"shapedirectory", "\\shapes1\\"}};
        // "Timer" in capitals and an unknown way both show keyboard, and OKAY writes "keyboard".
        QTest::newRow("Timer in capitals")
            << Texts{{"howtochangepictures", "Timer"}} << QStringList{"change keyboard"}
            << Texts{{"howtochangepictures", "keyboard"}};
        QTest::newRow("some other way")
            << Texts{{"howtochangepictures", "mouse"}} << QStringList{"change keyboard"}
            << Texts{{"howtochangepictures", "keyboard"}};
        QTest::newRow("background stays")
            << Texts{{"changebackground", "False"}}
            << QStringList{"changebackcheck off", "dependants disabled"}
            << Texts{{"changebackground", "False"}};
        // "-1" reads as checked and "0" as cleared, and OKAY writes both back as "True" or
        // "False".
        QTest::newRow("every box the other way")
            << Texts{{"playmusic", "False"},
                     {"sameobject", "True"},
                     {"playsameobj", "-1"},
                     {"repeatquestion", "0"}}
            << QStringList{"playmusiccheck off", "usesamecheck on", "playusessameobject on",
                           "repeatoption off"}
            << Texts{{"playmusic", "False"},
                     {"sameobject", "True"},
                     {"playsameobj", "True"},
                     {"repeatquestion", "False"}};
        QTest::newRow("list entries")
            << Texts{{"backchange", "30"},
                     {"howmanytimes", "8"},
                     {"fxspeed", "1"},
                     {"fxplayspeed", "40"}}
            << QStringList{"backlistcount 30 of 1,5,10,15,20,25,30",
                           "repeatobj 8 of 1,2,3,4,5,6,7,8",
                           "fxspeedlist 1 of 1,5,10,15,20,25,30,35,40",
                           "Playfxspeedlist 40 of 1,5,10,15,20,25,30,35,40"}
            << Texts{{"backchange", "30"},
                     {"howmanytimes", "8"},
                     {"fxspeed", "1"},
                     {"fxplayspeed", "40"}};
        // Values a hand-edited store may hold are shown in their place and kept.
        QTest::newRow("values not in the lists")
            << Texts{{"backchange", "7"},
                     {"howmanytimes", "0"},
                     {"fxspeed", "100"},
                     {"fxplayspeed", " -3 "}}
            << QStringList{"backlistcount 7 of 1,5,7,10,15,20,25,30",
                           "repeatobj 0 of 0,1,2,3,4,5,6,7,8",
                           "fxspeedlist 100 of 1,5,10,15,20,25,30,35,40,100",
                           "Playfxspeedlist -3 of -3,1,5,10,15,20,25,30,35,40"}
            << Texts{{"backchange", "7"},
                     {"howmanytimes", "0"},
                     {"fxspeed", "100"},
                     {"fxplayspeed", "-3"}};
    }
    // The dialog reads the store once, when it is built; the texts written after that point only
    // matter for what OKAY overwrites.
    void openingState() {
        QFETCH(Texts, stored);
        QFETCH(QStringList, shownChanges);
        QFETCH(Texts, storedByOkay);
        TestProgram program;
        program.useSettings(stored);
        options dialog(program.module1.settings, program.keepingSettings());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(shown(dialog), shownWith(shownChanges));
        QCOMPARE(dialog.vaTabPro1->currentIndex(), 2);

        // OKAY without a change writes all twelve keys, runonce as it was.
        program.storeText("runonce", "False");
        program.module1.settings.runonce = false;
        // The third page is already in front, so its OKAY button can be clicked without changing
        // tabs.
        QTest::mouseClick(dialog.okayclose3, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        Texts expected = defaultTexts();
        expected["runonce"] = "False";
        // Each stored expectation overrides its default text; every other key must keep its
        // default.
        for (auto it = storedByOkay.begin(); it != storedByOkay.end(); ++it)
            expected[it.key()] = it.value();
        QCOMPARE(storedTexts(program), expected);
    }

    void everyOkayStoresEveryPage_data() {
        // "changes" are passed to change() in order; "stored" holds the resulting texts that
        // differ from the defaults.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<Texts>("stored");
        QTest::newRow("global OKAY, learn and play changed")
            << "okaybutglobal"
            << QStringList{"usesamecheck",     "repeatobj=4",        "keyboardopt",
                           "fxspeedlist=30",   "playusessameobject", "repeatoption",
                           "Playfxspeedlist=1"}
            << Texts{{"sameobject", "True"},
                     {"howmanytimes", "4"},
                     {"howtochangepictures", "keyboard"},
                     {"fxspeed", "30"},
                     {"playsameobj", "True"},
                     {"repeatquestion", "False"},
                     {"fxplayspeed", "1"}};
        QTest::newRow("learn OKAY, global and play changed")
            << "okayclose2"
            << QStringList{"backlistcount=20", "changebackcheck", "plasticopt", "playmusiccheck",
                           "Playfxspeedlist=35"}
            << Texts{{"changebackground", "False"},
                     {"backchange", "20"},
                     {"shapedirectory", "\\shapes1\\"},
                     {"playmusic", "False"},
                     {"fxplayspeed", "35"}};
        // plasticopt then standardopt, and keyboardopt then timeropt, end where they began, so
        // neither shapedirectory nor howtochangepictures differs.
        QTest::newRow("play OKAY, global and learn changed")
            << "okayclose3"
            << QStringList{"backlistcount=1", "plasticopt",  "standardopt",  "keyboardopt",
                           "timeropt",        "repeatobj=2", "fxspeedlist=5"}
            << Texts{{"backchange", "1"}, {"howmanytimes", "2"}, {"fxspeed", "5"}};
        // A box toggled twice ends as it started, so nothing differs from the defaults.
        QTest::newRow("a box cleared and checked again")
            << "okayclose3" << QStringList{"changebackcheck", "changebackcheck"} << Texts{};
    }
    void everyOkayStoresEveryPage() {
        QFETCH(QString, button);
        QFETCH(QStringList, changes);
        QFETCH(Texts, stored);
        TestProgram program;
        program.useSettings({});
        options dialog(program.module1.settings, program.keepingSettings());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (const QString& what : changes)
            change(dialog, what);
        auto* okay = dialog.findChild<QPushButton*>(button);
        // The OKAY button is reached through its own tab, as a user would do, since it may stand
        // on a page that is not in front.
        showPageOf(dialog, okay);
        QTest::mouseClick(okay, Qt::LeftButton);

        QVERIFY(!dialog.isVisible());
        Texts expected = defaultTexts();
        for (auto it = stored.begin(); it != stored.end(); ++it)
            expected[it.key()] = it.value();
        QCOMPARE(storedTexts(program), expected);
        // Settings holds what the store holds.
        Settings reread;
        loadsettings(reread, program.store);
        QCOMPARE(program.module1.settings, reread);
    }

    void dependentControls() {
        TestProgram program;
        program.useSettings({});
        {
            // The first dialog lives in its own block, so it is destroyed before the second one is
            // built.
            options dialog(program.module1.settings, program.keepingSettings());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            change(dialog, "changebackcheck");
            QCOMPARE(shown(dialog).mid(0, 2),
                     QStringList({"changebackcheck off", "dependants disabled"}));
            // The space bar toggles it as well.
            dialog.changebackcheck->setFocus();
            // Focus is set first so the space bar goes to the box.
            QTest::keyClick(dialog.changebackcheck, Qt::Key_Space);
            QCOMPARE(shown(dialog).mid(0, 2),
                     QStringList({"changebackcheck on", "dependants enabled"}));
            // The box is left cleared, and the dialog is closed without OKAY.
            change(dialog, "changebackcheck");
            dialog.close();
        }
        // A new opening starts from Settings, not from the last dialog.
        options again(program.module1.settings, program.keepingSettings());
        // The second dialog is never shown; shown() reads its widgets all the same.
        QCOMPARE(shown(again), kShownByDefault);
    }

    // Closing the dialog, as opposed to OKAY, writes nothing and leaves the record untouched.
    void closingStoresNothing() {
        TestProgram program;
        program.useSettings({});
        const Settings before = program.module1.settings;
        options dialog(program.module1.settings, program.keepingSettings());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (const char* what : {"changebackcheck", "plasticopt", "repeatobj=3", "keyboardopt",
                                 "repeatoption", "Playfxspeedlist=20"})
            change(dialog, what);
        // close() returning true means the close was accepted.
        QVERIFY(dialog.close());
        QCOMPARE(storedTexts(program), defaultTexts());
        QCOMPARE(program.module1.settings, before);
    }

    // ---- The game window's Options menu ----

    void optionsRestartsTheActivityEitherWay_data() {
        // interval is the timer interval expected after the restart: 3000 for the learn modes and
        // 1 for the play modes.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("byOkay");
        QTest::addColumn<int>("interval");
        QTest::newRow("learn colours, OKAY") << "learncolors" << true << 3000;
        QTest::newRow("learn shapes, closed") << "learnshapes" << false << 3000;
        QTest::newRow("play colours, OKAY") << "playcolors" << true << 1;
        QTest::newRow("play shapes, closed") << "playshapes" << false << 1;
    }
    void optionsRestartsTheActivityEitherWay() {
        QFETCH(QString, mode);
        QFETCH(bool, byOkay);
        QFETCH(int, interval);
        GameRig rig;
        TestProgram& program = rig.program;
        Game& game = rig.open(mode);
        // Let the activity run a while, so there is something to stop.
        program.clock.advance(9000);
        game.playgametimer->setEnabled(true);
        game.Timer1->setEnabled(true);
        game.timesshown = 3;
        program.module1.backgroundcount = 2;
        program.audio.clear();

        bool opened = false;
        // The callback runs while the modal dialog is up, so the checks inside see the game
        // paused.
        whenDialogOpens([&]() {
            options* dialog = openOptions();
            QVERIFY(dialog);
            opened = true;
            QVERIFY(dialog->isModal());
            // Both timers are stopped, and all five pictures are hidden and emptied, while the
            // dialog is open.
            QVERIFY(!game.Timer1->enabled());
            QVERIFY(!game.playgametimer->enabled());
            for (TransitionPicture* picture : pictures(rig)) {
                QVERIFY(!picture->isVisibleTo(&rig.window()));
                QVERIFY(picture->picture().isNull());
            }
            // A change in the store while the dialog is open shows after it.
            program.storeText("fxspeed", "35");
            change(*dialog, "Playfxspeedlist=5");
            if (byOkay)
                QTest::mouseClick(dialog->okayclose3, Qt::LeftButton);
            else
                dialog->close();
        });
        rig.useMenu("optionsmenu");

        QVERIFY(opened);
        QCOMPARE(optionsAlive(), 0);
        // The record holds what the store holds either way: OKAY stored the
        // dialog's record, closing read the store back.
        Settings reread;
        loadsettings(reread, program.store);
        QCOMPARE(program.module1.settings, reread);
        // With OKAY, fxplayspeed is the dialog's 5. With close, the store is read back and gives
        // the default 10, because the dialog's 5 was never saved.
        QCOMPARE(program.module1.settings.fxplayspeed, qint16(byOkay ? 5 : 10));
        QCOMPARE(rig.answers()[0]->effectSpeed(), byOkay ? 5 : 10);
        // Saved by OKAY from the dialog's own list; read back otherwise.
        QCOMPARE(rig.learnPicture()->effectSpeed(), byOkay ? 10 : 35);
        // The activity starts again from its beginning.
        QVERIFY(game.Timer1->enabled());
        QCOMPARE(game.Timer1->interval(), interval);
        QCOMPARE(game.timesshown, qint16(0));
        QCOMPARE(program.module1.backgroundcount, qint16(0));
        // Exactly one sound is played on the main form's player; the music player gets no
        // commands, and the program is not ended.
        QCOMPARE(program.audio.filesPlayed("mainform.soundplayer").size(), 1);
        QVERIFY(program.audio.entriesFor("playbackmusiccontrol").isEmpty());
        QVERIFY(program.desktop.endedWith.isEmpty());
    }

    void musicSwitch_data() {
        // "commands" are the music player's commands expected after the dialog closes, in order.
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<bool>("byOkay");
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("switched off") << true << true << true << QStringList{"close"};
        // Switching music on opens, rewinds and plays.
        QTest::newRow("switched on")
            << false << true << true << QStringList{"open", "prev", "play"};
        QTest::newRow("left on") << true << false << true << QStringList{};
        QTest::newRow("left off") << false << false << true << QStringList{};
        // The box is toggled but the dialog is closed, so nothing changes.
        QTest::newRow("off, but closed") << true << true << false << QStringList{};
    }
    void musicSwitch() {
        QFETCH(bool, before);
        QFETCH(bool, toggle);
        QFETCH(bool, byOkay);
        QFETCH(QStringList, commands);
        // The rig starts with playmusic stored as given, so "before" is also what Settings holds
        // at the start.
        GameRig rig({{"playmusic", before ? "True" : "False"}});
        TestProgram& program = rig.program;
        Game& game = rig.open("learncolors");
        program.clock.advance(100);
        program.audio.clear();
        // The done signal must never fire; the music is not treated as having finished.
        QSignalSpy done(game.playbackmusiccontrol, &SoundPlayer::done);
        whenDialogOpens([&]() {
            options* dialog = openOptions();
            QVERIFY(dialog);
            if (toggle)
                change(*dialog, "playmusiccheck");
            if (byOkay)
                QTest::mouseClick(dialog->okaybutglobal, Qt::LeftButton);
            else
                dialog->close();
        });
        rig.useMenu("optionsmenu");
        // The clock is advanced and events are processed, so any delayed command would be recorded
        // before the check.
        program.clock.advance(100);
        QCoreApplication::processEvents();

        // playmusic flips only when the box is toggled and OKAY is clicked.
        QCOMPARE(program.module1.settings.playmusic, toggle && byOkay ? !before : before);
        QStringList given;
        for (const auto& entry : program.audio.entriesFor("playbackmusiccontrol"))
            given << entry.command;
        // Switched on, a tune starts at once; otherwise the music is left as it was.
        QCOMPARE(given, commands);
        QCOMPARE(done.count(), 0);
    }

    void unreadableStoreDoesNotEndTheProgram_data() {
        // Two ways for the read-back after closing to fail: a file holding a NUL byte, or a number
        // stored as words.
        QTest::addColumn<bool>("damaged");
        QTest::newRow("damaged file") << true;
        QTest::newRow("text that does not convert") << false;
    }
    void unreadableStoreDoesNotEndTheProgram() {
        QFETCH(bool, damaged);
        GameRig rig;
        TestProgram& program = rig.program;
        Game& game = rig.open("playcolors");
        program.clock.advance(100);
        whenDialogOpens([&]() {
            options* dialog = openOptions();
            QVERIFY(dialog);
            if (damaged) {
                damageStore(program);
            } else {
                // backchange comes before the bad howmanytimes and fxspeed after it, in reading
                // order.
                program.storeText("backchange", "20");
                program.storeText("howmanytimes", "many");
                program.storeText("fxspeed", "30");
            }
            dialog->close();
        });
        // The step skipped says what failed, on the program's log.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^After the options dialog, reading the settings "
                                               "back failed and was skipped: .+")));
        rig.useMenu("optionsmenu");

        QVERIFY(program.desktop.endedWith.isEmpty());
        QVERIFY(program.desktop.errors.isEmpty());
        if (!damaged) {
            // The keys before the failing one were read, those after it not.
            QCOMPARE(program.module1.settings.backchange, qint16(20));
            QCOMPARE(program.module1.settings.fxspeed, qint16(10));
        }
        // The play mode restarts at interval 1 even though reading the store back failed.
        QVERIFY(game.Timer1->enabled());
        QCOMPARE(game.Timer1->interval(), 1);
        QCOMPARE(optionsAlive(), 0);
    }

    // A store damaged while the dialog is open makes OKAY's save fail: the desktop records one
    // error naming the file, and an end with code 1.
    void failedSaveIsReportedAndEnds() {
        GameRig rig;
        TestProgram& program = rig.program;
        rig.open("learnshapes");
        const QString file = program.store.fileFor(kApplicationName);
        bool stillOpen = false;
        whenDialogOpens([&]() {
            options* dialog = openOptions();
            QVERIFY(dialog);
            damageStore(program);
            QTest::mouseClick(dialog->okaybutglobal, Qt::LeftButton);
            // The dialog is still visible after OKAY, because the failed save does not close it.
            stillOpen = dialog->isVisible();
            // The recording desktop does not end the program; the test closes the dialog.
            dialog->close();
        });
        rig.useMenu("optionsmenu");
        QCOMPARE(program.desktop.endedWith, QList<int>{1});
        QCOMPARE(program.desktop.errors.size(), 1);
        // The message must name the store's file, and on failure it is printed in full.
        QVERIFY2(program.desktop.errors[0].contains(file), qPrintable(program.desktop.errors[0]));
        QVERIFY(stillOpen);
    }

    void altOOpensTheDialog() {
        GameRig rig;
        rig.open("learncolors");
        QVERIFY(QTest::qWaitForWindowActive(&rig.window()));
        bool seen = false;
        // A zero-interval timer keeps firing inside the modal dialog's own event loop, so it can
        // find the dialog and close it.
        QTimer poll;
        poll.setInterval(0);
        connect(&poll, &QTimer::timeout, [&]() {
            if (options* dialog = openOptions()) {
                seen = true;
                poll.stop();
                dialog->close();
            }
        });
        poll.start();
        // Alt+O goes to the game window; the Options menu opens the dialog from it.
        QTest::keyClick(&rig.window(), Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(seen);
        // QTRY waits until the closed dialog has also been destroyed.
        QTRY_COMPARE(optionsAlive(), 0);
    }
};

// QTEST_MAIN provides main() and the application object. The moc file is included because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestOptions)
#include "test_options.moc"
