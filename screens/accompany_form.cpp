#include "screens/accompany_form.h"

#include "ui/kit.h"

namespace tunemate {

TAccompanyForm::TAccompanyForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("AccompanyForm"));
    setWindowTitle(QStringLiteral("Accompaniment"));
    setGeometry(-3, 434, 804, 138);
    ui::FillBackground(this, ui::kNavy);
}

}  // namespace tunemate
