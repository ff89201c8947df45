// The help viewer: a window of its own over the program's help topics, with the contents, the
// keyword index and a look-up by the first letters of a keyword. Every request brings it to
// the front, over the full-screen screens; F1 brings it back when a screen has covered it.
#pragma once

#include <QString>
#include <QWidget>

#include "core/help_viewer.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTextBrowser;

namespace tunemate {

struct HelpKeyword;

class THelpWindow final : public QWidget, public HelpViewer {
    Q_OBJECT
  public:
    explicit THelpWindow(QWidget* parent = nullptr);

    void lookUp(std::string_view keyword) override;
    void helpOnHelp() override;

    // The topic on show, by its file name ("main_screen.html"); empty before the first.
    QString topicFile() const;

  private:
    // Shows the page of `topic` (a position in the contents) at `anchor`.
    void openTopic(int topic, const QString& anchor = QString());
    void openEntry(const HelpKeyword& entry);
    // The index, listing the keywords that begin with `typed`, or all of them when none does.
    void showIndex(const QString& typed, const QString& message);
    void fillIndex(const QString& typed);
    void indexEdited(const QString& text);
    void indexChosen(QListWidgetItem* item);
    void keywordEntered();
    void bringUp();

    QTabWidget* tabs_ = nullptr;
    QListWidget* contents_ = nullptr;
    QLineEdit* keyword_ = nullptr;
    QListWidget* index_ = nullptr;
    QLabel* message_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
    bool placed_ = false;
};

}  // namespace tunemate
