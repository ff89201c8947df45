/*
 * Builds and runs the help viewer: a row of buttons, a tab pane with the contents list and the
 * keyword index, and a text browser that shows topic pages from the program's resources. Requests
 * come in through lookUp and helpOnHelp. A keyword that is found opens its topic at its anchor;
 * otherwise the index tab opens, filtered by the typed letters, with a message. Each list item
 * stores its position in the topic or keyword table under kEntryRole, so a click leads back to its
 * entry. Every display ends in bringUp, which centres the window the first time and then raises it
 * twice.
 */
#include "screens/help_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "help/help_index.h"
#include "ui/kit.h"

// The topics are compiled into the program's resources, which live in a static library: the
// linker keeps them only when something names them.
static void LoadHelpResources() {
    // Q_INIT_RESOURCE registers the resource file named "resources" with Qt, so that qrc: paths
    // resolve; it must run before any topic page is set.
    Q_INIT_RESOURCE(resources);
}

namespace tunemate {

namespace {

// The window's starting size; the user may resize it down to the minimum set in the constructor.
constexpr int kWidth = 680;
constexpr int kHeight = 480;
// Each topic's file name from HelpTopics is appended to this prefix to build the browser's URL, so
// "main_screen.html" becomes qrc:/help/main_screen.html.
const QString kTopicFolder = QStringLiteral("qrc:/help/");

// The length is passed explicitly because a string_view need not end in a null character.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Keeps the entry's place in the index with the list item.
constexpr int kEntryRole = Qt::UserRole;

}  // namespace

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Runs before any widget exists, so the resources are in place when the first page is
    // requested.
    LoadHelpResources();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("TuneMate Help"));
    resize(kWidth, kHeight);
    setMinimumSize(480, 320);

    auto* buttons = new QHBoxLayout;
    // Buttons take no focus, so clicking one leaves the keyboard focus where it was, for example
    // in the keyword box.
    const auto addButton = [&](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(button);
        return button;
    };
    QPushButton* contents = addButton("HelpContentsBtn", QStringLiteral("Contents"));
    QPushButton* index = addButton("HelpIndexBtn", QStringLiteral("Index"));
    back_ = addButton("HelpBackBtn", QStringLiteral("< Back"));
    forward_ = addButton("HelpForwardBtn", QStringLiteral("Forward >"));
    QPushButton* howTo = addButton("HelpHowToBtn", QStringLiteral("How to Use Help"));
    buttons->addStretch(1);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("HelpTabs"));
    tabs_->setFixedWidth(210);

    contents_ = new QListWidget;
    contents_->setObjectName(QStringLiteral("HelpContents"));
    contents_->setSpacing(2);
    // Each item stores its position i in HelpTopics. openTopic takes that position and also
    // selects row i here, so the rows must stay in HelpTopics order.
    const auto topics = HelpTopics();
    for (size_t i = 0; i < topics.size(); ++i) {
        auto* item = new QListWidgetItem(Text(topics[i].title), contents_);
        item->setData(kEntryRole, static_cast<int>(i));
    }
    tabs_->addTab(contents_, QStringLiteral("Contents"));

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(4, 6, 4, 4);
    auto* prompt = new QLabel(QStringLiteral("Type the first letters of a keyword:"), indexPage);
    prompt->setWordWrap(true);
    keyword_ = new QLineEdit(indexPage);
    keyword_->setObjectName(QStringLiteral("HelpKeyword"));
    keyword_->setClearButtonEnabled(true);
    index_ = new QListWidget(indexPage);
    index_->setObjectName(QStringLiteral("HelpIndex"));
    index_->setSpacing(1);
    message_ = new QLabel(indexPage);
    message_->setObjectName(QStringLiteral("HelpMessage"));
    message_->setWordWrap(true);
    QPalette palette = message_->palette();
    palette.setColor(QPalette::WindowText, ui::kNavy);
    message_->setPalette(palette);
    auto* display = new QPushButton(QStringLiteral("Display"), indexPage);
    display->setObjectName(QStringLiteral("HelpDisplay"));
    indexLayout->addWidget(prompt);
    indexLayout->addWidget(keyword_);
    indexLayout->addWidget(message_);
    indexLayout->addWidget(index_, 1);
    indexLayout->addWidget(display);
    tabs_->addTab(indexPage, QStringLiteral("Index"));
    // Fills the index with an empty filter; if that matches nothing, fillIndex falls back to every
    // keyword, so the list is never empty at start.
    fillIndex(QString());

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Links inside a topic are followed in this browser, which keeps the back and forward history;
    // links to outside pages are not opened.
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(true);
    browser_->document()->setDocumentMargin(12);

    auto* body = new QHBoxLayout;
    body->addWidget(tabs_);
    body->addWidget(browser_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(buttons);
    layout->addLayout(body, 1);

    // Contents is a keyword lookup like any other, so whatever entry kContentsKeyword names is
    // opened.
    connect(contents, &QPushButton::clicked, this, [this] { lookUp(kContentsKeyword); });
    // Switches to the index with the letters already typed and no message.
    connect(index, &QPushButton::clicked, this, [this] { showIndex(keyword_->text(), QString()); });
    connect(howTo, &QPushButton::clicked, this, &THelpWindow::helpOnHelp);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    // Back and Forward are enabled exactly while the browser has history in that direction.
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    // The title follows the page's own document title, with just the program name when the page
    // has none.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("TuneMate Help")
                                       : QStringLiteral("TuneMate Help - ") + title);
    });
    // Both a single click and activation (double click or Enter) open the topic.
    connect(contents_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openTopic(item->data(kEntryRole).toInt()); });
    connect(contents_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openTopic(item->data(kEntryRole).toInt()); });
    connect(keyword_, &QLineEdit::textEdited, this, &THelpWindow::indexEdited);
    connect(keyword_, &QLineEdit::returnPressed, this, &THelpWindow::keywordEntered);
    connect(index_, &QListWidget::itemActivated, this, &THelpWindow::indexChosen);
    connect(display, &QPushButton::clicked, this, [this] { indexChosen(index_->currentItem()); });
    // Both start disabled because there is no history until a second page has been shown.
    back_->setEnabled(false);
    forward_->setEnabled(false);
}

// A found keyword opens its topic directly. Otherwise the index opens with the trimmed letters and
// a message that depends on the result: no matches gives "No keyword begins with…", and several
// matches give "choose one".
void THelpWindow::lookUp(std::string_view keyword) {
    const HelpLookup found = LookUpHelp(keyword);
    if (found.found) {
        openEntry(*found.found);
        return;
    }
    const QString typed = Text(keyword).trimmed();
    showIndex(typed,
              found.matches.empty()
                  ? QStringLiteral("No keyword begins with \"%1\".").arg(typed)
                  : QStringLiteral("Several keywords begin with \"%1\": choose one.").arg(typed));
}

void THelpWindow::helpOnHelp() {
    lookUp(kHelpOnHelpKeyword);
}

QString THelpWindow::topicFile() const {
    return browser_->source().fileName();
}

// A topic position outside HelpTopics is ignored. The anchor goes into the URL's fragment and is
// also scrolled to explicitly once the page is set.
void THelpWindow::openTopic(int topic, const QString& anchor) {
    const auto topics = HelpTopics();
    if (topic < 0 || static_cast<size_t>(topic) >= topics.size()) return;
    QUrl url(kTopicFolder + Text(topics[static_cast<size_t>(topic)].file));
    if (!anchor.isEmpty()) url.setFragment(anchor);
    browser_->setSource(url);
    if (!anchor.isEmpty()) browser_->scrollToAnchor(anchor);
    // Keeps the contents list in step with the page, whatever the request came through.
    contents_->setCurrentRow(topic);
    bringUp();
}

void THelpWindow::openEntry(const HelpKeyword& entry) {
    openTopic(entry.topic, Text(entry.anchor));
}

// setText does not emit textEdited, so indexEdited does not run here and does not clear the
// message set below.
void THelpWindow::showIndex(const QString& typed, const QString& message) {
    keyword_->setText(typed);
    fillIndex(typed);
    message_->setText(message);
    message_->setVisible(!message.isEmpty());
    // Tab 1 is the Index page, the second tab added in the constructor.
    tabs_->setCurrentIndex(1);
    bringUp();
    keyword_->setFocus();
}

// Lists the keywords that LookUpHelp matches for the typed letters, or every keyword when it
// matches none.
void THelpWindow::fillIndex(const QString& typed) {
    std::vector<const HelpKeyword*> shown = LookUpHelp(typed.toStdString()).matches;
    if (shown.empty()) {
        for (const HelpKeyword& entry : HelpIndex()) shown.push_back(&entry);
    }
    index_->clear();
    const auto all = HelpIndex();
    for (const HelpKeyword* entry : shown) {
        auto* item = new QListWidgetItem(Text(entry->keyword), index_);
        // The stored index is the entry's distance from the start of HelpIndex(). This holds only
        // while the match pointers point into that same table, which indexChosen reads back by
        // position.
        item->setData(kEntryRole, static_cast<int>(entry - all.data()));
    }
    // Selecting the first row gives Enter and Display a current item without any click.
    index_->setCurrentRow(0);
}

// Runs only on the user's own edits, so the list narrows as the user types and any old message
// goes away.
void THelpWindow::indexEdited(const QString& text) {
    fillIndex(text);
    message_->clear();
    message_->hide();
}

void THelpWindow::indexChosen(QListWidgetItem* item) {
    // A null item, as when the list is empty and Display is pressed, does nothing, and so does a
    // stored index outside the table.
    if (!item) return;
    const auto all = HelpIndex();
    const int at = item->data(kEntryRole).toInt();
    if (at >= 0 && static_cast<size_t>(at) < all.size()) openEntry(all[static_cast<size_t>(at)]);
}

// Enter in the keyword box looks the letters up as the Help menu does; with a keyword chosen
// in the list that begins with them, that one is shown.
void THelpWindow::keywordEntered() {
    // There are three outcomes: an exact keyword opens; several matches with a row selected open
    // that row; anything else goes through lookUp, which shows the index with a message.
    const HelpLookup found = LookUpHelp(keyword_->text().toStdString());
    if (found.found) {
        openEntry(*found.found);
    } else if (!found.matches.empty() && index_->currentItem()) {
        indexChosen(index_->currentItem());
    } else {
        lookUp(keyword_->text().toStdString());
    }
}

// The window is centred only the first time, so it keeps any place the user later moves it to.
// With no primary screen, an 800×600 area is assumed.
void THelpWindow::bringUp() {
    if (!placed_) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
        // For example, with an area of 1920×1080 at the origin (Qt's centre is 959,539) and a
        // 680×480 window, the top-left corner goes to (619,299).
        move(area.center() - QPoint(width() / 2, height() / 2));
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    // A request made while a screen is being brought up (the introduction at start-up) would
    // end up under it: come to the front again once that is done.
    QTimer::singleShot(0, this, [this] {
        // If the window was hidden in the meantime, it is not brought back.
        if (!isVisible()) return;
        raise();
        activateWindow();
    });
}

}  // namespace tunemate
