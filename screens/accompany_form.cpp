#include "screens/accompany_form.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "program/program.h"
#include "ui/kit.h"

namespace tunemate {

namespace {

constexpr int kWidth = 804;
constexpr int kHeight = 138;
constexpr int kLeft = -3;
constexpr int kHeightAboveBottom = 600 - 434;  // on an 800 x 600 screen the strip's top is 434
// The panel is a little taller than the window and stands on its bottom edge.
constexpr int kPanelHeight = 145;
constexpr int kPanelTop = kHeight - kPanelHeight;
constexpr int kKeyFont = 32;
constexpr int kNumberFont = 27;

struct Key {
    int pitchClass;
    const char* caption;
    const char* hint;
    int left;
};

// The black keys along the top row, the white keys along the bottom row.
constexpr Key kBlackKeys[] = {{1, "C#", "Db", 113},
                              {3, "D#", "Eb", 210},
                              {6, "F#", "Gb", 405},
                              {8, "G#", "Ab", 502},
                              {10, "A#", "Bb", 599}};
constexpr Key kWhiteKeys[] = {{0, "C", "", 56},  {2, "D", "", 156}, {4, "E", "", 256},
                              {5, "F", "", 356}, {7, "G", "", 456}, {9, "A", "", 556},
                              {11, "B", "", 656}};
// Dark key faces, so that both the red and the yellow caption stand out.
const QColor kBlackKeyFace{15, 15, 15};
const QColor kWhiteKeyFace{45, 45, 75};
constexpr int kBlackTop = 16;
constexpr int kWhiteTop = 72;
constexpr int kKeyWidth = 95;
constexpr int kBlackHeight = 55;
constexpr int kWhiteHeight = 57;

QPushButton* MakeKey(QWidget* parent, const Key& key, const QRect& place, const QColor& face) {
    const QByteArray name = QByteArray(key.caption).replace('#', 's') + "note";
    QPushButton* button = ui::MakeButton(parent, name.constData(), QString::fromLatin1(key.caption),
                                         place, QString::fromLatin1(key.hint), kKeyFont);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, face);
    button->setPalette(palette);
    return button;
}

// A disabled button that only shows its caption (or nothing), in navy on `face`.
QPushButton* MakeBlank(QWidget* parent, const char* name, const QString& caption,
                       const QRect& place, int pixelSize, const QColor& face) {
    QPushButton* button =
        ui::MakeButton(parent, name, caption, place, QString(), pixelSize, ui::kNavy);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, ui::kNavy);
    palette.setColor(QPalette::Disabled, QPalette::Button, face);
    button->setPalette(palette);
    button->setEnabled(false);
    return button;
}

// The largest hand, at most `largest` pixels, in which `text` fits `label`.
void FitText(QLabel* label, const QString& text, int largest) {
    const int room = label->contentsRect().width() - 2;
    int size = largest;
    while (size > 8 && QFontMetrics(ui::ComicFont(size)).horizontalAdvance(text) > room) --size;
    label->setFont(ui::ComicFont(size));
    label->setText(text);
}

}  // namespace

QRect TAccompanyForm::PlaceOn(const QRect& area) {
    return QRect(area.left() + kLeft, area.bottom() + 1 - kHeightAboveBottom, kWidth, kHeight);
}

TAccompanyForm::TAccompanyForm(TuneMate& program, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      program_(program),
      keys_(program.state(), *this) {
    setObjectName(QStringLiteral("AccompanyForm"));
    setWindowTitle(QStringLiteral("Accompaniment"));
    // A display: coming up does not take the keyboard focus from the screen beneath.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setGeometry(PlaceOn(QRect(0, 0, 800, 600)));
    setFixedSize(kWidth, kHeight);
    ui::FillBackground(this, ui::kNavy);

    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("AccomPanel1"));
    panel->setGeometry(0, kPanelTop, kWidth, kPanelHeight);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    ui::FillBackground(panel, ui::kNavy);

    for (const Key& key : kBlackKeys) {
        notes_[static_cast<size_t>(key.pitchClass)] =
            MakeKey(panel, key, QRect(key.left, kBlackTop, kKeyWidth, kBlackHeight), kBlackKeyFace);
    }
    for (const Key& key : kWhiteKeys) {
        notes_[static_cast<size_t>(key.pitchClass)] =
            MakeKey(panel, key, QRect(key.left, kWhiteTop, kKeyWidth, kWhiteHeight), kWhiteKeyFace);
    }
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass) {
        connect(notes_[static_cast<size_t>(pitchClass)], &QPushButton::clicked, this,
                [this, pitchClass] { NoteClick(pitchClass); });
    }

    // Where the keyboard has no black key.
    for (const auto& [name, left] :
         {std::pair{"BitBtn1", 16}, {"BitBtn4", 307}, {"BitBtn8", 696}}) {
        MakeBlank(panel, name, QString(), QRect(left, kBlackTop, kKeyWidth, kBlackHeight), 27,
                  ui::kNavy);
    }

    MakeBlank(panel, "InChannel", QStringLiteral("Chan"), QRect(16, 72, 35, 25), 13, ui::kSilver);
    channelNumber_ = ui::MakePanel(panel, "ChannelNumber", QString(), QRect(16, 97, 35, 32),
                                   ui::kDeepNavy, ui::kYellow, ui::ComicFont(kNumberFont));
    MakeBlank(panel, "BitBtn2", QStringLiteral("Note"), QRect(756, 72, 35, 25), 11, ui::kSilver);
    displayNote_ = ui::MakePanel(panel, "DisplayNote", QString(), QRect(756, 97, 35, 32),
                                 ui::kDeepNavy, ui::kYellow, ui::ComicFont(kNumberFont));

    program_.inputHandler().addKeyboardView(&keys_);
}

TAccompanyForm::~TAccompanyForm() {
    program_.inputHandler().removeKeyboardView(&keys_);
}

void TAccompanyForm::NoteClick(int pitchClass) {
    keys_.NoteClick(pitchClass);
}

void TAccompanyForm::paintNote(int pitchClass, NoteColour colour) {
    QPushButton* button = notes_[static_cast<size_t>(pitchClass)];
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText,
                     colour == NoteColour::kSounding ? ui::kYellow : ui::kRed);
    button->setPalette(palette);
}

// Two digits fit the panels in their full size; the hand shrinks for a third.
void TAccompanyForm::showChannel(int channel) {
    FitText(channelNumber_, QString::number(channel), kNumberFont);
}

void TAccompanyForm::showKeyNumber(int key) {
    FitText(displayNote_, QString::number(key), kNumberFont);
}

}  // namespace tunemate
