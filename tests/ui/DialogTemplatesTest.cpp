// SPDX-License-Identifier: GPL-3.0-or-later
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "tests/support/MemoryKeyStore.h"
#include "ui/CAboutDlg.h"
#include "ui/CGlintreelDlg.h"
#include "ui/CProgressDlg.h"

using glint::CAboutDlg;
using glint::CGlintreelDlg;
using glint::CProgressDlg;
using glint::MessageAnswer;
using glint::MessageButtons;
using glint::MessageIcon;
using glint::MessageService;
namespace test = glint::test;

// The three dialogs as built, compared with their templates typed by hand from the product's
// tables. A control whose id is not in a table (one added later) is allowed and left alone.

namespace {

enum class Kind {
    Edit,
    Radio,
    CheckBox,
    PushButton,
    DefaultPushButton,
    Static,
    GroupBox,
    Icon,
    Bar
};

enum Style : unsigned {
    Plain = 0,
    TabStop = 1U << 0,
    Centred = 1U << 1,  // static text centred; other static texts are left-aligned
    NoWrap = 1U << 2,
};

constexpr int NoId = -1;

struct TypedControl {
    int id;
    Kind kind;
    const char* text;  // null: not given by the table, or an edit's content
    unsigned style;
    int x, y, width, height;  // dialog units
};

struct TypedDialog {
    int id;
    const char* caption;
    int width, height;  // dialog units
    bool systemMenu;
    bool mayGrow;  // controls added later may need more room than the template's
    std::vector<TypedControl> controls;
};

// Every edit of template 102 is a bordered single-line edit with a tab stop. The buttons and
// group boxes carry mnemonics (an addition), so that Alt and a letter never types into an edit.
const TypedDialog MainDialog{
    102,
    "Glintreel",
    318,
    221,
    true,
    true,
    {
        {1000, Kind::Edit, nullptr, TabStop, 42, 8, 168, 10},
        // "..." opens the platform's picker for the path field before it (an addition).
        {1031, Kind::PushButton, "...", TabStop, 212, 8, 14, 10},
        // The date-time fields are wider than the product's 70 and 71 units so that a whole
        // date and time shows with the fallback font; "to:", 1002 and "Period" make room.
        {1001, Kind::Edit, nullptr, TabStop, 30, 30, 90, 10},
        {1002, Kind::Edit, nullptr, TabStop, 136, 30, 90, 10},
        {1003, Kind::Radio, "100 mi", TabStop, 12, 56, 38, 10},
        {1004, Kind::Radio, "200 mi", Plain, 12, 66, 38, 10},
        {1005, Kind::Radio, "300 mi", Plain, 12, 76, 38, 10},
        // Narrowed from 176 units to make room for its "..." button.
        {1006, Kind::Edit, nullptr, TabStop, 50, 56, 176 - 16, 10},
        {1032, Kind::PushButton, "...", TabStop, 212, 56, 14, 10},
        {1007, Kind::Edit, nullptr, TabStop, 50, 66, 176 - 16, 10},
        {1033, Kind::PushButton, "...", TabStop, 212, 66, 14, 10},
        {1008, Kind::Edit, nullptr, TabStop, 50, 76, 176 - 16, 10},
        {1034, Kind::PushButton, "...", TabStop, 212, 76, 14, 10},
        {1016, Kind::Edit, nullptr, TabStop, 286, 56, 22, 10},
        {1017, Kind::Edit, nullptr, TabStop, 286, 66, 22, 10},
        {1018, Kind::Edit, nullptr, TabStop, 286, 76, 22, 10},
        {1020, Kind::CheckBox, "Crosshairs", TabStop, 12, 89, 50, 10},
        {1021, Kind::Radio, "Miles", TabStop, 88, 89, 32, 10},
        {1022, Kind::Radio, "Kilometers", Plain, 136, 89, 49, 10},
        {1019, Kind::CheckBox, "Label rings", TabStop, 231, 89, 51, 10},
        {1009, Kind::Edit, nullptr, TabStop, 46, 106, 27, 10},
        {1010, Kind::Edit, nullptr, TabStop, 144, 106, 27, 10},
        {1011, Kind::Edit, nullptr, TabStop, 90, 134, 27, 10},
        {1014, Kind::Edit, nullptr, TabStop, 90, 144, 27, 10},
        {1012, Kind::Edit, nullptr, TabStop, 90, 154, 27, 10},
        {1015, Kind::Edit, nullptr, TabStop, 90, 164, 200, 10},
        // The small-file check box (an addition) grows the GIF options group by a row of 12
        // units; what lies below the group moves down by as much.
        {1023, Kind::CheckBox, "Small file (changed areas only)", TabStop, 90, 176, 130, 10},
        {1013, Kind::Edit, nullptr, TabStop, 68, 186 + 12, 168, 10},
        {1035, Kind::PushButton, "...", TabStop, 238, 186 + 12, 14, 10},
        {1, Kind::DefaultPushButton, "&Create GIF", TabStop, 260, 7, 50, 14},
        {2, Kind::PushButton, "E&xit", TabStop, 260, 23, 50, 14},
        // "Preview..." (an addition) below the Zoom group's frame, which a place under "Exit"
        // would cross.
        {1030, Kind::PushButton, "&Preview...", TabStop, 260, 104, 50, 14},
        {NoId, Kind::Static, "Export file:", Plain, 4, 9, 37, 8},
        {NoId, Kind::Static, "from:", Plain, 10, 31, 19, 8},
        {NoId, Kind::Static, "to:", Plain, 124, 31, 11, 8},
        {NoId, Kind::GroupBox, "&Zoom", Plain, 4, 46, 310, 56},
        {NoId, Kind::Static, "Persistence:", Plain, 4, 107, 42, 8},
        {NoId, Kind::Static, "minutes", Plain, 75, 107, 27, 8},
        {NoId, Kind::Static, "Rate:", Plain, 124, 107, 19, 8},
        {NoId, Kind::Static, "minutes/second", Plain, 173, 107, 53, 8},
        {NoId, Kind::Static, "Pause between frames:", Plain, 10, 135, 79, 8},
        {NoId, Kind::Static, "in 1/100 seconds (max: 65535)", Plain, 120, 135, 105, 8},
        {NoId, Kind::Static, "Number of iterations:", Plain, 18, 155, 71, 8},
        {NoId, Kind::Static, "times (max: 65535, 0 = infinite, -1 = no iterations)", Plain, 120,
         155, 170, 8},
        {NoId, Kind::Static, "Pause after last frame:", Plain, 11, 145, 78, 8},
        {NoId, Kind::Static, "in 1/100 seconds (max: 65535)", Plain, 120, 145, 105, 8},
        {NoId, Kind::Static, "Comments:", Plain, 51, 165, 38, 8},
        {NoId, Kind::GroupBox, "GIF &options", Plain, 4, 122, 294, 60 + 12},
        {NoId, Kind::Static, "Data file directory:", Plain, 4, 187 + 12, 64, 8},
        {NoId, Kind::Static, nullptr, Plain, 4, 202 + 12, 312, 18},  // the two-line legal notice
        {NoId, Kind::Static, "Rings (0=none):", Plain, 231, 56, 54, 8},
        {NoId, Kind::Static, "Rings (0=none):", Plain, 231, 66, 54, 8},
        {NoId, Kind::Static, "Rings (0=none):", Plain, 231, 76, 54, 8},
        {NoId, Kind::GroupBox, "P&eriod", Plain, 4, 20, 228, 24},
    },
};

// Grown by 18 units under the bar for the added "Cancel"; the close box that cancels too comes
// with a system menu.
const TypedDialog ProgressDialog{
    129,
    "Creating GIF animation...",
    187,
    58 + 18,
    true,
    false,
    {
        {1007, Kind::Static, "Length of animation:", NoWrap, 28, 4, 130, 8},
        {1005, Kind::Static, "Number of frames:", NoWrap, 28, 12, 130, 8},
        {1006, Kind::Static, "Progress:", NoWrap, 28, 20, 130, 8},
        {1009, Kind::Static, "busy...", Centred, 0, 33, 186, 8},
        {1004, Kind::Bar, nullptr, Plain, 0, 48, 186, 9},
        {2, Kind::PushButton, "Cancel", TabStop, 68, 59, 50, 14},
    },
};

const TypedDialog AboutDialog{
    100,
    "About Glintreel",
    235,
    64,
    false,
    false,
    {
        {NoId, Kind::Icon, nullptr, Plain, 11, 19, 20, 20},
        {NoId, Kind::Static, "Glintreel for Tempestra data", Plain, 40, 12, 119, 8},
        {NoId, Kind::Static, "Version 1.0.0", Plain, 40, 20, 44, 8},
        {1, Kind::DefaultPushButton, "OK", TabStop, 178, 20, 50, 14},
    },
};

// The radio groups of template 102: each runs from a button that starts a group to the next
// control that starts one.
const std::vector<std::vector<int>> MainRadioGroups = {{1003, 1004, 1005}, {1021, 1022}};

std::optional<Kind> KindOf(const QWidget& widget) {
    if (qobject_cast<const QLineEdit*>(&widget) != nullptr) {
        return Kind::Edit;
    }
    if (qobject_cast<const QRadioButton*>(&widget) != nullptr) {
        return Kind::Radio;
    }
    if (qobject_cast<const QCheckBox*>(&widget) != nullptr) {
        return Kind::CheckBox;
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
        return button->isDefault() ? Kind::DefaultPushButton : Kind::PushButton;
    }
    if (qobject_cast<const QGroupBox*>(&widget) != nullptr) {
        return Kind::GroupBox;
    }
    if (qobject_cast<const QProgressBar*>(&widget) != nullptr) {
        return Kind::Bar;
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->pixmap().isNull() ? Kind::Static : Kind::Icon;
    }
    return std::nullopt;
}

QString TextOf(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        return edit->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return button->text();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
        return box->title();
    }
    return {};
}

// Dialog units in pixels as Windows counts them: a horizontal unit is a quarter of the average
// width of the 52 letters A-Z and a-z in the dialog font, rounded to whole pixels; a vertical
// unit an eighth of the font's height.
class UnitsOf {
public:
    explicit UnitsOf(const QFont& font) {
        const QFontMetrics metrics(font);
        const int letters = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        averageWidth = (letters / 26 + 1) / 2;
        height = metrics.height();
    }
    int X(int units) const { return static_cast<int>(std::lround(units * averageWidth / 4.0)); }
    int Y(int units) const { return static_cast<int>(std::lround(units * height / 8.0)); }
    QRect Rect(const TypedControl& c) const {
        return QRect(X(c.x), Y(c.y), X(c.width), Y(c.height));
    }

private:
    int averageWidth = 0;
    int height = 0;
};

QString Describe(const TypedControl& c) {
    return QStringLiteral("control %1 \"%2\" at %3, %4")
        .arg(c.id)
        .arg(QString::fromUtf8(c.text != nullptr ? c.text : ""))
        .arg(c.x)
        .arg(c.y);
}

bool Matches(const QWidget& widget, const TypedControl& c, const UnitsOf& units) {
    const QRect expected = units.Rect(c);
    // An icon control takes the size of its icon, as on Windows.
    const bool placed =
        c.kind == Kind::Icon ? widget.pos() == expected.topLeft() : widget.geometry() == expected;
    return KindOf(widget) == c.kind && placed &&
           (c.text == nullptr || TextOf(widget) == QString::fromUtf8(c.text));
}

// The built control for a typed one: by id, or for a control without id, the unnamed control of
// the same kind, text and place.
QWidget* FindControl(const QDialog& dialog, const TypedControl& c, const UnitsOf& units) {
    if (c.id != NoId) {
        return dialog.findChild<QWidget*>(QString::number(c.id), Qt::FindDirectChildrenOnly);
    }
    for (QWidget* widget : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (widget->objectName().isEmpty() && Matches(*widget, c, units)) {
            return widget;
        }
    }
    return nullptr;
}

void CompareWithTemplate(const QDialog& dialog, const TypedDialog& typed) {
    QCOMPARE(dialog.objectName(), QString::number(typed.id));
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8(typed.caption));
    QCOMPARE(dialog.font().family(), QString("Verdana"));
    QCOMPARE(dialog.font().pointSize(), 8);
    const Qt::WindowFlags flags = dialog.windowFlags();
    QCOMPARE(flags.testFlag(Qt::WindowSystemMenuHint), typed.systemMenu);
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    const UnitsOf units(dialog.font());
    const QSize size(units.X(typed.width), units.Y(typed.height));
    if (typed.mayGrow) {
        QVERIFY(dialog.width() >= size.width() && dialog.height() >= size.height());
    } else {
        QCOMPARE(dialog.size(), size);
    }
    for (const TypedControl& c : typed.controls) {
        const QWidget* widget = FindControl(dialog, c, units);
        QVERIFY2(widget != nullptr, qPrintable(Describe(c) + " is missing"));
        QVERIFY2(Matches(*widget, c, units),
                 qPrintable(Describe(c) + ": kind, text or place differ; built at " +
                            QStringLiteral("%1, %2, %3 x %4 with \"%5\"")
                                .arg(widget->x())
                                .arg(widget->y())
                                .arg(widget->width())
                                .arg(widget->height())
                                .arg(TextOf(*widget))));
        // Radio buttons after the first of their group are reached with the arrow keys; Qt
        // still gives them tab focus, so only the group's first is checked.
        if (c.kind != Kind::Radio || (c.style & TabStop) != 0) {
            QVERIFY2(((widget->focusPolicy() & Qt::TabFocus) != 0) == ((c.style & TabStop) != 0),
                     qPrintable(Describe(c) + ": tab stop"));
        }
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            QVERIFY2(edit->hasFrame(), qPrintable(Describe(c) + ": border"));
        }
        if (c.kind == Kind::Static) {
            const auto* label = qobject_cast<const QLabel*>(widget);
            const Qt::Alignment horizontal = label->alignment() & Qt::AlignHorizontal_Mask;
            QCOMPARE(horizontal, (c.style & Centred) != 0 ? Qt::AlignHCenter : Qt::AlignLeft);
            if ((c.style & NoWrap) != 0) {
                QVERIFY2(!label->wordWrap(), qPrintable(Describe(c) + ": no word wrap"));
            }
        }
    }
}

class SilentMessages : public MessageService {
public:
    MessageAnswer ShowMessageBox(QWidget*, const QString&, MessageIcon, MessageButtons) override {
        return MessageAnswer::Ok;
    }
};

}  // namespace

class DialogTemplatesTest : public QObject {
    Q_OBJECT

private slots:
    void TheMainDialogIsBuiltAsTemplate102() {
        test::MemoryKeyStore store;
        SilentMessages messages;
        CGlintreelDlg dialog(store, messages);
        CompareWithTemplate(dialog, MainDialog);
    }

    void TheMainDialogTabsThroughItsControlsInTemplateOrder() {
        test::MemoryKeyStore store;
        SilentMessages messages;
        CGlintreelDlg dialog(store, messages);
        std::vector<int> typedOrder;
        for (const TypedControl& c : MainDialog.controls) {
            if ((c.style & TabStop) != 0) {
                typedOrder.push_back(c.id);
            }
        }
        std::vector<int> chain;
        QWidget* first = dialog.findChild<QWidget*>("1000");
        QWidget* widget = first;
        do {
            const int id = widget->objectName().toInt();
            if (widget->parent() == &dialog &&
                std::find(typedOrder.begin(), typedOrder.end(), id) != typedOrder.end()) {
                chain.push_back(id);
            }
            widget = widget->nextInFocusChain();
        } while (widget != first);
        QCOMPARE(chain, typedOrder);
    }

    void TheMainDialogsRadioGroupsEndAtTheNextGroupStart() {
        test::MemoryKeyStore store;
        SilentMessages messages;
        CGlintreelDlg dialog(store, messages);
        for (const std::vector<int>& group : MainRadioGroups) {
            const auto* first = dialog.findChild<QRadioButton*>(QString::number(group.front()));
            QVERIFY(first != nullptr && first->group() != nullptr);
            QVERIFY(first->group()->exclusive());
            std::vector<int> members;
            for (const QAbstractButton* button : first->group()->buttons()) {
                members.push_back(button->objectName().toInt());
            }
            std::sort(members.begin(), members.end());
            QCOMPARE(members, group);
        }
    }

    void TheProgressDialogIsBuiltAsTemplate129() {
        glint::StopRequest stop;
        CProgressDlg dialog(stop);
        QVERIFY(dialog.Create());
        CompareWithTemplate(dialog, ProgressDialog);
    }

    // Cancel, Escape and the close box each ask the export to stop.
    void TheProgressDialogsCancelEscapeAndCloseBoxStopTheExport() {
        const std::function<void(CProgressDlg&)> ways[] = {
            [](CProgressDlg& dialog) {
                dialog.findChild<QPushButton*>(QStringLiteral("2"))->click();
            },
            [](CProgressDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
            [](CProgressDlg& dialog) { dialog.close(); },
        };
        for (const auto& press : ways) {
            glint::StopRequest stop;
            CProgressDlg dialog(stop);
            QVERIFY(dialog.Create());
            QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(!stop.Requested());
            press(dialog);
            QVERIFY(stop.Requested());
        }
    }

    void TheAboutBoxIsBuiltAsTemplate100() {
        CAboutDlg dialog;
        CompareWithTemplate(dialog, AboutDialog);
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }
};

QTEST_MAIN(DialogTemplatesTest)
#include "DialogTemplatesTest.moc"
