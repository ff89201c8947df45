// Object "TuneMateForm": the main screen. Borderless and maximised; its menus, the file and
// panic buttons, the buttons to the drum tabs and combo screens, the big " MIDI " and
// " MATE " labels and, hidden until a set-up is opened, the device set-up controls. Hints go
// to the status bar.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "devices/device_setup_view.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace tunemate {

class TuneMate;

class TTuneMateForm final : public QMainWindow, public DeviceSetupView {
    Q_OBJECT
  public:
    // `showAbout` brings up the about box.
    TTuneMateForm(TuneMate& program, std::function<void()> showAbout, QWidget* parent = nullptr);

    // The menu items whose shortcuts (Space, F1) work on whichever screen is in front: each
    // screen adds them to itself.
    QAction* panicAction() const { return panic1_; }
    QAction* searchAction() const { return search_; }
    // File Open and Save: the drum tabs and combo screens' OPEN FILE and SAVE FILE buttons
    // trigger these, so every screen opens and saves the same way.
    QAction* openAction() const { return open_; }
    QAction* saveAction() const { return save_; }

    // The device set-up's controls, as its logic asks for them.
    void showInputList(const std::vector<std::string>& names, int selected) override;
    void showOutputList(const std::vector<std::string>& names, int selected) override;
    void selectChannel(int position) override;
    void showPanel(SetupPanel panel) override;

    // Handlers.
    void PanicBtnClick();
    void OpenItemClick();
    void SaveItemClick();
    void ExitItemClick();
    void DRUMTABClick();
    void ComboButtonClick();
    void MidiInBtnClick();
    void MidiInBoxChange(int position);
    void OKInBtnClick();
    void MidiOutBtnClick();
    void MidiOutBoxChange(int position);
    void ChannelBoxChange(int position);
    void OutTestBtnClick();
    void OKOutBtnClick();
    void ContentsClick();
    void SearchClick();  // F1, on whichever screen is in front
    void HowtoUseHelp1Click();
    void About1Click();
    // The status bar shows the current hint.
    void ShowHint(const QString& hint);

  protected:
    // The window system's close (Alt+F4) is Exit, so the program never runs on unseen.
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    void buildButtons(QWidget* area);
    void buildSetupControls(QWidget* area);

    TuneMate& program_;
    std::function<void()> showAbout_;
    QAction* panic1_ = nullptr;
    QAction* search_ = nullptr;
    QAction* open_ = nullptr;
    QAction* save_ = nullptr;
    QLabel* midiLabel1_ = nullptr;
    QLabel* midiLabel2_ = nullptr;
    QWidget* background_ = nullptr;
    // Device set-up controls, hidden while no set-up is open.
    QComboBox* midiInBox_ = nullptr;
    QComboBox* midiOutBox_ = nullptr;
    QComboBox* channelBox_ = nullptr;
    QList<QWidget*> inputControls_;
    QList<QWidget*> outputControls_;
};

}  // namespace tunemate
