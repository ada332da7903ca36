// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogBuilder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "ui/DialogUnits.h"

namespace glint {

namespace {

// Builds a dialog's widgets from a template and gives access to them afterwards. BuildDialog sets
// the font, measures the dialog units from it, then creates, names and places one control after
// another, and finally groups the radio buttons. The link between template and widgets is the
// objectName, which holds the control id as decimal text: DialogItem searches by it, and both the
// grouping and SetDlgItemText rely on that search. The widgets are direct children of the dialog,
// which owns and deletes them.
constexpr int IconPixels = 32;

// Dialog controls are flat and tight: a 10-unit edit holds one line of the dialog font.
const char* const CompactEditStyle = "QLineEdit { padding: 0px 1px; }";
// The caption sits on the frame's top line, so the frame fills the template's rectangle.
const char* const GroupBoxStyle =
    "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.5em; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0px 2px; }";

// The template's text goes to buttons, group boxes and static texts. Edits, icons and progress
// bars are created without it.
QWidget* CreateControl(QDialog& dialog, const ControlTemplate& control, const QIcon& icon) {
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(&dialog);
            edit->setFrame((control.style & Border) != 0);
            edit->setStyleSheet(QString::fromLatin1(CompactEditStyle));
            return edit;
        }
        case ControlKind::RadioButton:
            return new QRadioButton(text, &dialog);
        case ControlKind::CheckBox:
            return new QCheckBox(text, &dialog);
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton: {
            auto* button = new QPushButton(text, &dialog);
            button->setDefault(control.kind == ControlKind::DefaultPushButton);
            return button;
        }
        case ControlKind::GroupBox: {
            auto* box = new QGroupBox(text, &dialog);
            // The box is a sibling of the controls it surrounds, so it must let the mouse through
            // to them instead of taking their clicks.
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            box->setStyleSheet(QString::fromLatin1(GroupBoxStyle));
            return box;
        }
        case ControlKind::Icon: {
            auto* label = new QLabel(&dialog);
            label->setPixmap(icon.pixmap(IconPixels, IconPixels));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case ControlKind::ProgressBar: {
            auto* bar = new QProgressBar(&dialog);
            bar->setTextVisible(false);
            bar->setRange(0, 100);
            bar->setValue(0);
            return bar;
        }
        // Static text is built below the switch, which also gives a kind without a case a plain
        // label.
        case ControlKind::StaticText:
            break;
    }
    auto* label = new QLabel(text, &dialog);
    // QLabel would otherwise guess the format and could render text that looks like HTML as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap((control.style & NoWrap) == 0);
    label->setAlignment(((control.style & Centred) != 0 ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignTop);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void PlaceControl(QWidget& widget, const ControlTemplate& control, const DialogUnits& units) {
    QRect area = units.ToPixels(control.x, control.y, control.width, control.height);
    if (control.kind == ControlKind::Icon) {
        // An icon control takes the size of its icon.
        area.setSize(QSize(IconPixels, IconPixels));
    }
    widget.setGeometry(area);
}

// A group box's mnemonic moves the focus to the first control in it; the controls are the
// dialog's children, not the box's, so the box cannot find them itself.
class GroupMnemonic : public QObject {
public:
    // The box is the filter's parent, so the filter is deleted with it and needs no other owner.
    GroupMnemonic(QWidget& box, QWidget& target) : QObject(&box), focusTarget(&target) {
        box.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // Qt sends the box a Shortcut event when its mnemonic is pressed. Returning true keeps the
        // box from handling it as well; other events pass through untouched.
        if (event->type() != QEvent::Shortcut) {
            return false;
        }
        focusTarget->setFocus(Qt::ShortcutFocusReason);
        return true;
    }

private:
    QWidget* focusTarget;
};

void GroupRadioButtons(QDialog& dialog, const DialogTemplate& dialogTemplate) {
    for (const ControlTemplate& control : dialogTemplate.controls) {
        // One pass per group: only a radio button flagged as the start of a group opens one, and
        // RadioGroupIds supplies the ids that belong to it.
        if (control.kind != ControlKind::RadioButton || (control.style & StartsGroup) == 0) {
            continue;
        }
        auto* group = new QButtonGroup(&dialog);
        group->setObjectName(QStringLiteral("group%1").arg(control.id));
        for (int id : RadioGroupIds(dialogTemplate, control.id)) {
            if (auto* button = DialogItemAs<QRadioButton>(dialog, id)) {
                // Auto-exclusivity works among siblings, and here the radio buttons of all groups
                // are children of the dialog, so ticking one would clear the other groups. The
                // QButtonGroup, exclusive by default, limits this to its own members.
                button->setAutoExclusive(false);
                group->addButton(button);
            }
        }
    }
}

}  // namespace

void BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate, const QIcon& icon) {
    const QFont font = DialogFont();
    // Set before the controls are created, which inherit it. The units are measured from the same
    // font, so that positions and sizes match the text drawn.
    dialog.setFont(font);
    dialog.setObjectName(QString::number(dialogTemplate.id));
    dialog.setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
    dialog.setWindowIcon(icon);
    const DialogUnits units = MeasureDialogUnits(font);

    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = CreateControl(dialog, control, icon);
        // Controls without an id of their own stay unnamed, so DialogItem cannot return one of
        // them by mistake.
        if (control.id != NoControlId) {
            widget->setObjectName(QString::number(control.id));
        }
        PlaceControl(*widget, control, units);
        if (control.kind == ControlKind::GroupBox) {
            widget->lower();  // frames are drawn behind the controls they surround
            if (QWidget* target = DialogItem(dialog, MnemonicTarget(dialogTemplate, control))) {
                new GroupMnemonic(*widget, *target);
            }
        }
    }
    // Must follow the loop, because the buttons are looked up by name and have to exist by then.
    GroupRadioButtons(dialog, dialogTemplate);
    dialog.setFixedSize(units.ToPixelsX(dialogTemplate.width),
                        units.ToPixelsY(dialogTemplate.height));
}

QWidget* DialogItem(const QWidget& dialog, int id) {
    // Searching direct children only keeps widgets nested inside a control out of the result.
    return dialog.findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void SetDlgItemText(const QWidget& dialog, int id, const QString& text) {
    QWidget* item = DialogItem(dialog, id);
    // qobject_cast turns null into null, so a missing id falls through all three branches. A
    // control of another kind, such as a group box, is left unchanged too.
    if (auto* label = qobject_cast<QLabel*>(item)) {
        label->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(item)) {
        edit->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(item)) {
        button->setText(text);
    }
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    // The frame includes the title bar and borders, and move() places the frame's corner, so the
    // window is centred as a whole. In an available area of 1920 by 1040 at the origin, a frame of
    // 400 by 300 goes to (760, 370).
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

}  // namespace glint
