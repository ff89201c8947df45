/*
 * Builds the main window: a menu bar, a top strip of file, move, set-up and panic buttons, two big
 * labels, and two hidden sets of MIDI device set-up controls that share the middle area. Every
 * handler only forwards to an operation of the program object: its file, move, device set-up or
 * help part. showInputList, showOutputList, selectChannel and showPanel fill the lists and swap
 * which set is visible, and none of them runs a handler. Hints reach the status bar through
 * status-tip events and through an event filter on the enter and leave of each hinted control.
 */
#include "screens/tunemate_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolButton>

#include "program/program.h"
#include "ui/kit.h"

namespace tunemate {

namespace {

constexpr int kClientWidth = 804;
constexpr int kClientHeight = 566;

// Works for both a QMenu and the QMenuBar, since each is a QWidget. On the bar, the action becomes
// a top-level item with no submenu, as the Setup and PANIC entries are. An empty hint leaves the
// action with no status tip.
QAction* AddItem(QWidget* menu, const char* name, const QString& caption, const QString& hint,
                 QObject* owner) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) action->setStatusTip(hint);
    menu->addAction(action);
    return action;
}

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, QStyle::StandardPixmap glyph,
                             const QString& hint, const QRect& place) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(glyph));
    button->setIconSize(QSize(22, 22));
    button->setGeometry(place);
    button->setAutoRaise(false);
    // With no focus policy, a click on a speed button leaves keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    ui::SetHint(button, hint);
    return button;
}

// Fills a list without running its handler: only the player's own choice does.
void FillList(QComboBox* box, const std::vector<std::string>& names, int selected) {
    // The blocker silences every signal of the box until it goes out of scope, including the index
    // changes caused by clear and addItem.
    const QSignalBlocker quiet(box);
    box->clear();
    for (const std::string& name : names) box->addItem(QString::fromStdString(name));
    // An index out of range gives no selection: with three names, a selected of 5 or -1 both
    // become -1, and the box shows nothing.
    box->setCurrentIndex(selected >= 0 && selected < box->count() ? selected : -1);
}

QLabel* MakeBigLabel(QWidget* parent, const char* name, const QString& caption,
                     const QRect& place) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(ui::ComicFont(150));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ui::kRed);
    label->setPalette(palette);
    return label;
}

}  // namespace

// The build order matters. showPanel needs the big labels and the two control sets, so it runs
// after buildButtons and buildSetupControls. The hint filters are installed last, so they reach
// every control built here.
TTuneMateForm::TTuneMateForm(TuneMate& program, std::function<void()> showAbout, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::FramelessWindowHint),
      program_(program),
      showAbout_(std::move(showAbout)) {
    setObjectName(QStringLiteral("TuneMateForm"));
    setWindowTitle(QStringLiteral("TUNEMATE"));
    setFont(ui::ComicFont(14));
    resize(kClientWidth, kClientHeight);

    buildMenus();

    background_ = new QWidget(this);
    background_->setObjectName(QStringLiteral("MainBackground"));
    ui::FillBackground(background_, ui::kNavy);
    setCentralWidget(background_);
    // The background is watched so that a click on the empty area opens the about box.
    background_->installEventFilter(this);

    buildButtons(background_);
    buildSetupControls(background_);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    status->setFont(ui::ComicFont(13, false));
    setStatusBar(status);

    // The window starts with the big labels showing and both set-up sets hidden.
    showPanel(SetupPanel::kIdle);

    // The status bar follows the mouse over every control with a hint, also where the
    // hint's status part is empty ("Open|").
    for (QWidget* control : findChildren<QWidget*>()) {
        // Only children that exist now and carry a tooltip are watched. A control added later gets
        // no status-bar hint from this filter.
        if (!control->toolTip().isEmpty()) control->installEventFilter(this);
    }
}

void TTuneMateForm::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    // The File Open and Save actions are kept as members, unlike the other menu items, which live
    // only in this method.
    open_ =
        AddItem(file, "OpenItem", QStringLiteral("&Open..."), QStringLiteral("Open a file"), this);
    save_ = AddItem(file, "SaveItem", QStringLiteral("&Save..."),
                    QStringLiteral("Save current file"), this);
    file->addSeparator();
    QAction* exit = AddItem(file, "ExitItem", QStringLiteral("E&xit"),
                            QStringLiteral("Exit application"), this);
    connect(open_, &QAction::triggered, this, &TTuneMateForm::OpenItemClick);
    connect(save_, &QAction::triggered, this, &TTuneMateForm::SaveItemClick);
    connect(exit, &QAction::triggered, this, &TTuneMateForm::ExitItemClick);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    QAction* topics = AddItem(help, "Topics1", QStringLiteral("&Contents"), QString(), this);
    search_ = AddItem(help, "Search", QStringLiteral("&Search for Help on"), QString(), this);
    QAction* howTo =
        AddItem(help, "HowtoUseHelp1", QStringLiteral("&How to Use Help"), QString(), this);
    help->addSeparator();
    QAction* about = AddItem(help, "About1", QStringLiteral("&About..."), QString(), this);
    // F1 works on every screen: each adds this item to itself.
    search_->setShortcut(QKeySequence(Qt::Key_F1));
    // With application scope, F1 fires from any window of the application, not only when this one
    // has focus.
    search_->setShortcutContext(Qt::ApplicationShortcut);
    connect(topics, &QAction::triggered, this, &TTuneMateForm::ContentsClick);
    connect(search_, &QAction::triggered, this, &TTuneMateForm::SearchClick);
    connect(howTo, &QAction::triggered, this, &TTuneMateForm::HowtoUseHelp1Click);
    connect(about, &QAction::triggered, this, &TTuneMateForm::About1Click);

    // Both set-up items sit directly on the menu bar and lead to the same handlers as the MIDI IN
    // and MIDI OUT buttons.
    QAction* setupIn =
        AddItem(bar, "SetupMidiIn", QStringLiteral("&Setup Midi Input"), QString(), this);
    QAction* setupOut =
        AddItem(bar, "SetupMidiOut", QStringLiteral("&Setup Midi Output"), QString(), this);
    connect(setupIn, &QAction::triggered, this, &TTuneMateForm::MidiInBtnClick);
    connect(setupOut, &QAction::triggered, this, &TTuneMateForm::MidiOutBtnClick);

    panic1_ = AddItem(bar, "PANIC1", QStringLiteral("&PANIC"), QString(), this);
    // The space bar triggers the panic from any window of the application, as the PANIC button's
    // caption tells the player.
    panic1_->setShortcut(QKeySequence(Qt::Key_Space));
    panic1_->setShortcutContext(Qt::ApplicationShortcut);
    connect(panic1_, &QAction::triggered, this, &TTuneMateForm::PanicBtnClick);
}

void TTuneMateForm::buildButtons(QWidget* area) {
    auto* strip = new QWidget(area);
    strip->setObjectName(QStringLiteral("ButtonStrip"));
    strip->setGeometry(0, 0, kClientWidth, 50);
    ui::FillBackground(strip, ui::kDeepNavy);

    QToolButton* open = MakeSpeedButton(strip, "OpenBtn", QStyle::SP_DialogOpenButton,
                                        QStringLiteral("Open|"), QRect(8, 8, 34, 34));
    QToolButton* save = MakeSpeedButton(strip, "SaveBtn", QStyle::SP_DialogSaveButton,
                                        QStringLiteral("Save|"), QRect(46, 8, 34, 34));
    QToolButton* exit = MakeSpeedButton(strip, "ExitBtn", QStyle::SP_DialogCloseButton,
                                        QStringLiteral("Exit|"), QRect(84, 8, 34, 34));
    connect(open, &QToolButton::clicked, this, &TTuneMateForm::OpenItemClick);
    connect(save, &QToolButton::clicked, this, &TTuneMateForm::SaveItemClick);
    connect(exit, &QToolButton::clicked, this, &TTuneMateForm::ExitItemClick);

    // The moves, the set-ups and the panic along the top, where no window that floats over
    // the main screen (the player, the keyboard display along the bottom) ever stands.
    QPushButton* drums = ui::MakeButton(strip, "DRUMTAB", QStringLiteral("DRUM TABS "),
                                        QRect(126, 6, 126, 38), QStringLiteral("Drum Page"), 18);
    QPushButton* combo =
        ui::MakeButton(strip, "ComboButton", QStringLiteral("COMBO "), QRect(258, 6, 100, 38),
                       QStringLiteral("Accompanyment Page"), 18);
    QPushButton* midiIn =
        ui::MakeButton(strip, "MidiInBtn", QStringLiteral("MIDI IN "), QRect(364, 6, 100, 38),
                       QStringLiteral("Setup MIDI INPUT DEVICE"), 18);
    QPushButton* midiOut =
        ui::MakeButton(strip, "MidiOutBtn", QStringLiteral("MIDI OUT "), QRect(470, 6, 116, 38),
                       QStringLiteral("Setup MIDI OUTPUT DEVICE"), 18);
    QPushButton* panic =
        ui::MakeButton(strip, "PanicBtn", QStringLiteral("PANIC (SPACEBAR)"),
                       QRect(592, 6, 204, 38), QStringLiteral("All notes off"), 18);
    connect(drums, &QPushButton::clicked, this, &TTuneMateForm::DRUMTABClick);
    connect(combo, &QPushButton::clicked, this, &TTuneMateForm::ComboButtonClick);
    connect(panic, &QPushButton::clicked, this, &TTuneMateForm::PanicBtnClick);

    // The big labels keep clear of the keyboard display's strip.
    midiLabel1_ =
        MakeBigLabel(area, "MidiLabel1", QStringLiteral(" MIDI "), QRect(0, 52, kClientWidth, 190));
    midiLabel2_ = MakeBigLabel(area, "MidiLabel2", QStringLiteral(" MATE "),
                               QRect(0, 222, kClientWidth, 190));
    midiLabel1_->installEventFilter(this);
    midiLabel2_->installEventFilter(this);

    connect(midiIn, &QPushButton::clicked, this, &TTuneMateForm::MidiInBtnClick);
    connect(midiOut, &QPushButton::clicked, this, &TTuneMateForm::MidiOutBtnClick);
}

// The set-ups sit in the middle of the place of the big labels.
void TTuneMateForm::buildSetupControls(QWidget* area) {
    const QFont labelFont = ui::ComicFont(28);
    const QFont listFont = ui::ComicFont(16);
    // The input set and the output set overlap in the same rectangle of the middle area, which is
    // why showPanel never shows both at once.
    QLabel* label1 = ui::MakePanel(area, "Label1", QStringLiteral("Select MIDI IN DEVICE "),
                                   QRect(152, 180, 500, 48), ui::kNavy, ui::kRed, labelFont);
    midiInBox_ = new QComboBox(area);
    midiInBox_->setObjectName(QStringLiteral("MidiInBox"));
    midiInBox_->setGeometry(152, 240, 500, 34);
    midiInBox_->setFont(listFont);
    // `activated` comes only from the player's choice, never from filling the list.
    connect(midiInBox_, &QComboBox::activated, this, &TTuneMateForm::MidiInBoxChange);
    QPushButton* okIn = ui::MakeButton(area, "OKInBtn", QStringLiteral("OK "),
                                       QRect(352, 290, 100, 40), QStringLiteral("Click when done"));
    connect(okIn, &QPushButton::clicked, this, &TTuneMateForm::OKInBtnClick);

    QLabel* label2 = ui::MakePanel(area, "Label2", QStringLiteral("SELECT MIDI OUT DEVICE "),
                                   QRect(152, 150, 500, 48), ui::kNavy, ui::kRed, labelFont);
    midiOutBox_ = new QComboBox(area);
    midiOutBox_->setObjectName(QStringLiteral("MidiOutBox"));
    midiOutBox_->setGeometry(152, 210, 500, 34);
    midiOutBox_->setFont(listFont);
    connect(midiOutBox_, &QComboBox::activated, this, &TTuneMateForm::MidiOutBoxChange);
    channelBox_ = new QComboBox(area);
    channelBox_->setObjectName(QStringLiteral("ChannelBox"));
    channelBox_->setGeometry(152, 260, 200, 34);
    channelBox_->setFont(listFont);
    // Item index 0 reads "Channel: 1", so a position from ChannelBoxChange is one less than the
    // channel number shown.
    for (int channel = 1; channel <= kChannelEntries; ++channel) {
        channelBox_->addItem(QStringLiteral("Channel: %1").arg(channel));
    }
    ui::SetHint(channelBox_, QStringLiteral("Choose a Channel"));
    connect(channelBox_, &QComboBox::activated, this, &TTuneMateForm::ChannelBoxChange);
    QPushButton* test = ui::MakeButton(area, "OutTestBtn", QStringLiteral("MIDI OUT TEST "),
                                       QRect(372, 258, 280, 40), QStringLiteral("Play a chord"));
    connect(test, &QPushButton::clicked, this, &TTuneMateForm::OutTestBtnClick);
    QPushButton* okOut =
        ui::MakeButton(area, "OKOutBtn", QStringLiteral("OK "), QRect(352, 316, 100, 40),
                       QStringLiteral("Click when device is selected"));
    connect(okOut, &QPushButton::clicked, this, &TTuneMateForm::OKOutBtnClick);

    // These groups are what showPanel toggles. A control left out of them stays visible whatever
    // the panel.
    inputControls_ = {label1, midiInBox_, okIn};
    outputControls_ = {label2, midiOutBox_, channelBox_, test, okOut};
}

void TTuneMateForm::showInputList(const std::vector<std::string>& names, int selected) {
    FillList(midiInBox_, names, selected);
}

void TTuneMateForm::showOutputList(const std::vector<std::string>& names, int selected) {
    FillList(midiOutBox_, names, selected);
}

void TTuneMateForm::selectChannel(int position) {
    // The blocker keeps this programmatic selection from running any handler, in the same way as
    // FillList.
    const QSignalBlocker quiet(channelBox_);
    channelBox_->setCurrentIndex(position);
}

void TTuneMateForm::showPanel(SetupPanel panel) {
    // kInput shows only the input set, kOutput only the output set, and kIdle only the big labels.
    for (QWidget* control : inputControls_) control->setVisible(panel == SetupPanel::kInput);
    for (QWidget* control : outputControls_) control->setVisible(panel == SetupPanel::kOutput);
    midiLabel1_->setVisible(panel == SetupPanel::kIdle);
    midiLabel2_->setVisible(panel == SetupPanel::kIdle);
}

void TTuneMateForm::PanicBtnClick() {
    program_.PanicBtnClick();
}
void TTuneMateForm::OpenItemClick() {
    program_.mateFiles().Open();
}

void TTuneMateForm::SaveItemClick() {
    program_.mateFiles().Save();
}

void TTuneMateForm::ExitItemClick() {
    program_.moves().ExitItemClick();
}
void TTuneMateForm::DRUMTABClick() {
    program_.moves().MoveMainToDrumTabs();
}
void TTuneMateForm::ComboButtonClick() {
    program_.moves().MoveMainToCombo();
}
void TTuneMateForm::MidiInBtnClick() {
    program_.deviceSetup().MidiInBtnClick();
}
void TTuneMateForm::MidiInBoxChange(int position) {
    program_.deviceSetup().MidiInBoxChange(position);
}
void TTuneMateForm::OKInBtnClick() {
    program_.deviceSetup().OKInBtnClick();
}
void TTuneMateForm::MidiOutBtnClick() {
    program_.deviceSetup().MidiOutBtnClick();
}
void TTuneMateForm::MidiOutBoxChange(int position) {
    program_.deviceSetup().MidiOutBoxChange(position);
}
void TTuneMateForm::ChannelBoxChange(int position) {
    program_.deviceSetup().ChannelBoxChange(position);
}
void TTuneMateForm::OutTestBtnClick() {
    program_.deviceSetup().OutTestBtnClick();
}
void TTuneMateForm::OKOutBtnClick() {
    program_.deviceSetup().OKOutBtnClick();
}

void TTuneMateForm::ContentsClick() {
    program_.help().ContentsClick();
}
void TTuneMateForm::SearchClick() {
    program_.help().SearchClick();
}
void TTuneMateForm::HowtoUseHelp1Click() {
    program_.help().HowtoUseHelp1Click();
}

void TTuneMateForm::About1Click() {
    // The about callback may be an empty std::function, and calling an empty one would throw
    // std::bad_function_call, so it is tested first.
    if (showAbout_) showAbout_();
}

void TTuneMateForm::ShowHint(const QString& hint) {
    statusBar()->showMessage(hint);
}

void TTuneMateForm::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open: closing goes through the exit operation instead.
    // When the shell state already marks the program as exiting, the exit operation is not started
    // a second time.
    event->ignore();
    if (!program_.state().shell.Exiting) ExitItemClick();
}

bool TTuneMateForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        // Menu actions with a status tip send this event as the mouse moves over them. Their text
        // goes to the status bar, and returning true marks the event as handled.
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TTuneMateForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        // The tooltip test only picks out hinted controls. The text shown on enter is the
        // control's status tip, and leaving clears the bar.
        if (auto* control = qobject_cast<QWidget*>(watched);
            control && !control->toolTip().isEmpty()) {
            ShowHint(event->type() == QEvent::Enter ? control->statusTip() : QString());
        }
    }
    // A click on the background or on either big label opens the about box.
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == background_ || watched == midiLabel1_ || watched == midiLabel2_)) {
        About1Click();
        // Returning true consumes the release, so the background and labels never handle it
        // themselves.
        return true;
    }
    // Every other event, including enter and leave after the hint is shown, goes on to normal
    // handling.
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tunemate
