#include "screens/midi_form.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QListWidget>

#include "core/program_state.h"
#include "ui/kit.h"

namespace tunemate {

TMidiForm::TMidiForm(const ProgramState& state, QWidget* parent)
    : ui::Screen(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state) {
    setObjectName(QStringLiteral("MidiForm"));
    setWindowTitle(QStringLiteral("MIDI PLAYER"));
    setFixedSize(320, 236);
    ui::FillBackground(this, ui::kNavy);

    ui::MakePanel(this, "Panel1", QStringLiteral("Single Play                   "),
                  QRect(0, 0, 320, 30), ui::kDeepNavy, ui::kRed, ui::ComicFont(16));

    auto* files = new QListWidget(this);
    files->setObjectName(QStringLiteral("MidiFileListBox"));
    files->setGeometry(8, 38, 304, 190);
    files->setEnabled(false);
    files->setFont(ui::ComicFont(14, false));
    ui::SetHint(files, QStringLiteral("Midi Files"));
    QPalette palette = files->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, ui::kDeepNavy);
        palette.setColor(group, QPalette::Text, ui::kYellow);
    }
    files->setPalette(palette);

    fillFileList();
}

void TMidiForm::fillFileList() {
    auto* files = findChild<QListWidget*>(QStringLiteral("MidiFileListBox"));
    files->clear();
    const QDir folder(QString::fromStdString((state_.shell.HomeFolder / "MidiFile").string()));
    const QStringList names =
        folder.entryList({QStringLiteral("*.mid")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    files->addItems(names);
}

}  // namespace tunemate
