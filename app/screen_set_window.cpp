#include "app/screen_set_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "screens/about_box_dialog.h"
#include "screens/accompany_form.h"
#include "screens/change_drum_dialog.h"
#include "screens/drum_tab_screen.h"
#include "screens/drums_grid_screen.h"
#include "screens/help_window.h"
#include "screens/mid_check_form.h"
#include "screens/midi_form.h"
#include "screens/orchestra_form.h"
#include "screens/splash_window.h"
#include "screens/tunemate_form.h"
#include "screens/waiting_form.h"

namespace tunemate {

namespace {

// The full screens: they take the whole screen, without a border.
bool FillsScreen(WindowId id) {
    return id == WindowId::kTuneMateForm || id == WindowId::kDrumTab || id == WindowId::kDrumsGrid;
}

QRect ScreenArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

void Centre(QWidget* w) {
    const QRect area = ScreenArea();
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

// Gives the window system a moment to put the window on screen, so that it shows its
// picture even while the program goes on to block.
void WaitUntilExposed(QWidget* w) {
    constexpr int kLongestWaitMs = 500;
    QElapsedTimer waited;
    waited.start();
    QCoreApplication::processEvents();
    while (w->windowHandle() && !w->windowHandle()->isExposed() &&
           waited.elapsed() < kLongestWaitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    w->repaint();
}

}  // namespace

void ScreenSet::attach(TuneMate& program) {
    program_ = &program;
    program.sequence().views().add(&lights_);
    // The output device is looked at once a second, whatever screen is in front.
    outputWatch_ = new QTimer();
    QObject::connect(outputWatch_, &QTimer::timeout, [this] {
        if (program_) program_->CheckOutput();
    });
    outputWatch_->start(1000);
}

ScreenSet::~ScreenSet() {
    delete outputWatch_;
    help_.reset();
    if (program_) program_->sequence().views().remove(&lights_);
    // The screens in the reverse of their creation; the play/test window lets go of the
    // input device as it goes.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) it->reset();
    lights_.forget();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<QWidget> ScreenSet::build(WindowId id) {
    TuneMate& program = *program_;
    switch (id) {
        case WindowId::kMidiSplash:
            return std::make_unique<TMidiSplash>();
        case WindowId::kTuneMateForm:
            return std::make_unique<TTuneMateForm>(program, [this] { showAbout(); });
        case WindowId::kAboutBox:
            return std::make_unique<TAboutBox>([this] { show(WindowId::kMidiForm); });
        case WindowId::kDrumsGrid:
            return std::make_unique<TDrumsGrid>(program);
        case WindowId::kDrumTab: {
            auto drumTab = std::make_unique<TDrumTab>(program);
            // OPEN FILE and SAVE FILE do what the main screen's File menu does.
            if (auto* main = qobject_cast<TTuneMateForm*>(window(WindowId::kTuneMateForm))) {
                drumTab->setFileActions(main->openAction(), main->saveAction());
            }
            return drumTab;
        }
        case WindowId::kMidiForm:
            return std::make_unique<TMidiForm>(program);
        case WindowId::kMidCheckForm: {
            auto form = std::make_unique<TMidCheckForm>(program);
            form->setShowWaiting([this] { show(WindowId::kWaitingForm); });
            return form;
        }
        case WindowId::kOrchestraForm: {
            auto combo = std::make_unique<TOrchestraForm>(program);
            // The file buttons and MERGE DRUMS do what the main screen's File menu does.
            if (auto* main = qobject_cast<TTuneMateForm*>(window(WindowId::kTuneMateForm))) {
                combo->setFileActions(main->openAction(), main->saveAction());
            }
            return combo;
        }
        case WindowId::kChangeDrum:
            return std::make_unique<TChangeDrum>(program);
        case WindowId::kEndSplash:
            return std::make_unique<TEndSplash>();
        case WindowId::kAccompanyForm:
            return std::make_unique<TAccompanyForm>(program);
        case WindowId::kWaitingForm:
            return std::make_unique<TWaitingForm>();
    }
    return nullptr;
}

void ScreenSet::create(WindowId id) {
    if (program_ == nullptr || window(id) != nullptr) return;
    std::unique_ptr<QWidget> w = build(id);
    if (!w) return;
    if (FillsScreen(id)) {
        w->setGeometry(ScreenArea());
    } else if (id == WindowId::kAccompanyForm) {
        w->move(TAccompanyForm::PlaceOn(ScreenArea()).topLeft());
    } else {
        Centre(w.get());
    }
    // Space (panic) and F1 (help) work on the big screens and the drum list as on the main
    // screen.
    if (id == WindowId::kDrumsGrid || id == WindowId::kDrumTab || id == WindowId::kMidiForm ||
        id == WindowId::kOrchestraForm || id == WindowId::kChangeDrum) {
        if (auto* main = qobject_cast<TTuneMateForm*>(window(WindowId::kTuneMateForm))) {
            w->addAction(main->panicAction());
            w->addAction(main->searchAction());
        }
    }
    windows_[Index(id)] = std::move(w);
    lights_.forget();
}

void ScreenSet::release(WindowId id) {
    std::unique_ptr<QWidget> w = std::move(windows_[Index(id)]);
    if (!w) return;
    lights_.forget();
    if (auto* drumTab = qobject_cast<TDrumTab*>(w.get())) drumTab->stopTakingSteps();
    // A handler of the window may be running (Exit is chosen on the main screen): the
    // window goes once control is back in the event loop.
    w->hide();
    w.release()->deleteLater();
}

void ScreenSet::show(WindowId id) {
    QWidget* w = window(id);
    if (!w) return;
    if (id == WindowId::kAccompanyForm) {
        showKeyboard(w);
        return;
    }
    if (FillsScreen(id)) w->setGeometry(ScreenArea());
    w->show();
    w->raise();
    w->activateWindow();
    // The keyboard display floats over the main screen, which leaves its strip free.
    if (id == WindowId::kTuneMateForm && isVisible(WindowId::kAccompanyForm)) {
        window(WindowId::kAccompanyForm)->raise();
    }
}

void ScreenSet::showKeyboard(QWidget* keyboard) {
    keyboard->move(TAccompanyForm::PlaceOn(ScreenArea()).topLeft());
    keyboard->show();
    keyboard->raise();
    // A window manager keeps it above the main screen too, even when the main screen is
    // clicked; over the other screens it goes below them, as their controls reach down there.
    QWidget* main = window(WindowId::kTuneMateForm);
    if (main && main->windowHandle() && keyboard->windowHandle()) {
        keyboard->windowHandle()->setTransientParent(main->windowHandle());
    }
}

void ScreenSet::showCentred(WindowId id) {
    QWidget* w = window(id);
    if (!w) return;
    Centre(w);
    w->show();
    w->raise();
    WaitUntilExposed(w);
}

void ScreenSet::hide(WindowId id) {
    if (QWidget* w = window(id)) w->hide();
}

bool ScreenSet::isVisible(WindowId id) const {
    const QWidget* w = window(id);
    return w != nullptr && w->isVisible();
}

void* ScreenSet::stepWindow() {
    return static_cast<QObject*>(window(WindowId::kDrumTab));
}

HelpViewer* ScreenSet::helpViewer() {
    if (!help_) help_ = std::make_unique<THelpWindow>();
    return help_.get();
}

DeviceSetupView* ScreenSet::deviceSetupView() {
    return qobject_cast<TTuneMateForm*>(window(WindowId::kTuneMateForm));
}

ScreenSize ScreenSet::screenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return {screen->size().width(), screen->size().height()};
}

void ScreenSet::setApplicationTitle(std::string_view title) {
    QCoreApplication::setApplicationName(
        QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

void ScreenSet::processEvents() {
    QCoreApplication::processEvents();
}

void ScreenSet::quit() {
    if (quit_) {
        quit_();
    } else {
        QCoreApplication::quit();
    }
}

void ScreenSet::showAbout() {
    auto* about = qobject_cast<TAboutBox*>(window(WindowId::kAboutBox));
    if (!about) return;
    Centre(about);
    about->open();
}

}  // namespace tunemate
