/*
 * Builds the frameless, fixed-size waiting window and fills its whole area with one panel carrying
 * the big red WAITING! caption.
 */
#include "screens/waiting_form.h"

#include "ui/kit.h"

namespace tunemate {

TWaitingForm::TWaitingForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("WaitingForm"));
    setFixedSize(443, 127);
    ui::MakePanel(this, "Panel1", QStringLiteral("WAITING!"), rect(), ui::kNavy, ui::kRed,
                  ui::ComicFont(72));
}

}  // namespace tunemate
