// The help window: every topic loads with its title, every link leads to a page and a place
// that exist, and the look-up opens the one topic or shows the index for none or several.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include "help/help_index.h"
#include "screens/help_window.h"

using namespace tunemate;

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Reads a help page from the Qt resource tree under :/help/; a page that cannot be opened comes
// back as an empty string, so a missing page and an empty one fail the same checks.
QString Page(std::string_view file) {
    QFile page(QStringLiteral(":/help/") + Text(file));
    if (!page.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(page.readAll());
}

// Collects the texts of a list widget's rows in row order, so QCOMPARE checks both which keywords
// are shown and the order they appear in.
QStringList Listed(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Each topic's page must exist and carry its title; each link to name.html, optionally with
    // #place, must reach an existing page that, when a place is given, holds a matching name
    // anchor. Index entries with an anchor are then checked against their topic's page.
    void everyTopicLoadsAndEveryLinkLeadsSomewhere() {
        THelpWindow window;  // loads the resources
        // Only lower-case, underscore file names with an optional lower-case, hyphenated fragment
        // match, so a link written any other way is not seen by this loop.
        const QRegularExpression link(QStringLiteral("href=\"([a-z_]+\\.html)(?:#([a-z-]+))?\""));
        const QRegularExpression anchor(QStringLiteral("name=\"([a-z-]+)\""));
        for (const HelpTopic& topic : HelpTopics()) {
            const QString html = Page(topic.file);
            QVERIFY2(!html.isEmpty(), topic.file.data());
            QVERIFY2(html.contains(QStringLiteral("<title>") + Text(topic.title) + "</title>"),
                     topic.file.data());
            for (auto it = link.globalMatch(html); it.hasNext();) {
                const auto m = it.next();
                const QString target = Page(m.captured(1).toStdString());
                const QByteArray where =
                    QByteArray(topic.file.data()) + " -> " + m.captured(0).toUtf8();
                QVERIFY2(!target.isEmpty(), where.constData());
                if (!m.captured(2).isEmpty()) {
                    QVERIFY2(target.contains("name=\"" + m.captured(2) + "\""), where.constData());
                }
            }
        }
        // And every place the index leads to is in its page.
        for (const HelpKeyword& entry : HelpIndex()) {
            // Entries without an anchor open their page at the top and have no place to check.
            if (entry.anchor.empty()) continue;
            // entry.topic is used as a position in HelpTopics(), so it must stay within that list.
            const QString html = Page(HelpTopics()[static_cast<size_t>(entry.topic)].file);
            QVERIFY2(html.contains("name=\"" + Text(entry.anchor) + "\""), entry.keyword.data());
        }
    }

    void aKeywordOpensItsTopicOrTheIndex() {
        THelpWindow window;
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("HelpTabs"));
        auto* index = window.findChild<QListWidget*>(QStringLiteral("HelpIndex"));
        auto* typed = window.findChild<QLineEdit*>(QStringLiteral("HelpKeyword"));
        auto* message = window.findChild<QLabel*>(QStringLiteral("HelpMessage"));
        auto* browser = window.findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
        QVERIFY(tabs && index && typed && message && browser);

        struct Case {
            const char* keyword;
            const char* topic;  // the page shown, or null: the index
            QStringList listed;
        };
        // Every index keyword in index order: what the index shows when a look-up matches nothing.
        const QStringList all = [] {
            QStringList out;
            for (const HelpKeyword& entry : HelpIndex()) out << Text(entry.keyword);
            return out;
        }();
        // The cases cover an upper-case keyword, a lower-case one, a word matching three entries
        // (the index narrowed to them), a phrase matching none (the whole index) and a word whose
        // page has a different name.
        const Case cases[] = {
            {"COMBO SCREEN", "combo_screen.html", {}},
            {"introduction", "introduction.html", {}},
            {"drum", nullptr, {"DRUM GRID SCREEN", "DRUM LIST SCREEN", "DRUM TABS SCREEN"}},
            {"nothing like it", nullptr, all},
            {"Split", "playing.html", {}},
        };
        for (const Case& c : cases) {
            window.lookUp(c.keyword);
            QVERIFY2(window.isVisible(), c.keyword);
            if (c.topic) {
                QCOMPARE(window.topicFile(), QString::fromLatin1(c.topic));
                QVERIFY2(!browser->toPlainText().isEmpty(), c.keyword);
                QVERIFY2(window.windowTitle().startsWith(QStringLiteral("TuneMate Help - ")),
                         c.keyword);
            } else {
                // For none or several matches the window switches to the second tab, fills the
                // look-up field with the keyword and names it in the message.
                QCOMPARE(tabs->currentIndex(), 1);
                QCOMPARE(typed->text(), QString::fromLatin1(c.keyword));
                QCOMPARE(Listed(index), c.listed);
                QVERIFY2(message->text().contains(QString::fromLatin1(c.keyword)), c.keyword);
            }
        }
        // A keyword with a place opens its page there.
        window.lookUp("ONE-FINGER COMMANDS");
        // The fragment of the browser's source is the keyword's anchor, showing the page was
        // opened at that place rather than only loaded.
        QCOMPARE(browser->source().fragment(), QStringLiteral("one-finger"));

        window.helpOnHelp();
        QCOMPARE(window.topicFile(), QStringLiteral("how_to_use_help.html"));
    }

    // The window is shown so the typed keys and the mouse click reach laid-out widgets.
    void typingInTheIndexNarrowsItAndEnterOpens() {
        THelpWindow window;
        window.show();
        auto* index = window.findChild<QListWidget*>(QStringLiteral("HelpIndex"));
        auto* typed = window.findChild<QLineEdit*>(QStringLiteral("HelpKeyword"));
        // Typing narrows the index as the text grows: "mi" keeps the three MIDI entries; adding
        // "di o" makes "midi o", which leaves only MIDI OUT for Return to open.
        QTest::keyClicks(typed, QStringLiteral("mi"));
        QCOMPARE(Listed(index), (QStringList{"MIDI FILE PLAYER", "MIDI IN", "MIDI OUT"}));
        QTest::keyClicks(typed, QStringLiteral("di o"));
        QCOMPARE(Listed(index), QStringList{"MIDI OUT"});
        QTest::keyClick(typed, Qt::Key_Return);
        QCOMPARE(window.topicFile(), QStringLiteral("main_screen.html"));
        QCOMPARE(window.findChild<QTextBrowser*>()->source().fragment(), QStringLiteral("devices"));

        // A click on a title of the contents opens that page.
        auto* contents = window.findChild<QListWidget*>(QStringLiteral("HelpContents"));
        // The row is found by the topic's position in HelpTopics(), which relies on the contents
        // list showing the topics in that order.
        const int drumList = static_cast<int>(
            std::find_if(HelpTopics().begin(), HelpTopics().end(),
                         [](const HelpTopic& t) { return t.file == "drum_list_screen.html"; }) -
            HelpTopics().begin());
        QListWidgetItem* item = contents->item(drumList);
        // The click goes to the viewport at the centre of the item's rectangle, since
        // visualItemRect is in viewport coordinates.
        QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                          contents->visualItemRect(item).center());
        QCOMPARE(window.topicFile(), QStringLiteral("drum_list_screen.html"));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test; the .moc include
// supplies the Q_OBJECT code for a class defined in this .cpp file.
QTEST_MAIN(HelpWindowTest)
#include "help_window_qtest.moc"
