#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QTableWidget;

namespace qv {

class ProgressKeeper;

// The parents' window: how the child answered the play activities' questions
// at the first try, colour by colour and shape by shape, for the last seven
// days and for all time; the mix-ups made most often; and the parent's
// choices, whether answers are kept at all and forgetting them. It shows the
// keeper's book as it is when the window is made.
class progressform final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMixUpsShown = 3;

    // The swatches and shapes come from the picture set shapedirectory names.
    progressform(ProgressKeeper& keeper, const QString& programFolder,
                 const QString& shapedirectory);
    ~progressform() override;

    // Over owner, until it is closed.
    void showAsDialog(QWidget* owner);
    // Whole tables, unless the window would then be larger than room (an
    // invalid size: no limit); showAsDialog gives the screen's room.
    void fitTables(QSize room);

    // "orange taken for red: 5 times"
    static QString mixUpWords(bool colours, const QString& asked, const QString& picked, int count);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void shrinkToContents();
    void askToForget();

    ProgressKeeper& keeper_;
    QTableWidget* colourtable_ = nullptr;
    QTableWidget* shapetable_ = nullptr;
    QLabel* mixups_ = nullptr;
    QCheckBox* keeptrackcheck_ = nullptr;
    QPushButton* forgetbut_ = nullptr;
    QPushButton* closebut_ = nullptr;
    QMessageBox* forgetconfirm_ = nullptr;
};

}  // namespace qv
