// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include <QLocale>

#include "engine/COleDateTime.h"
#include "engine/SettingsLimits.h"
#include "ui/DialogTemplate.h"
#include "ui/MessageService.h"

class QDialog;

namespace glint {

// Probe reads and validates like FromControls but leaves the focus and selection alone.
enum class ExchangeDirection { IntoControls, FromControls, Probe };

// One exchange between a record and a dialog's controls. Going back from the controls, each
// step validates; the first failure shows its message, puts the focus on its control (with
// the edit's text selected) and makes every later step do nothing.
class DataExchange {
public:
    DataExchange(QDialog& dialog, const DialogTemplate& dialogTemplate, ExchangeDirection direction,
                 MessageService& messages, QLocale locale);

    bool Failed() const { return failed; }
    int FailedId() const { return failedId; }  // the control that failed, if any

    // The edit `limit.dialogId` takes at most `limit.maxBytes` bytes of UTF-8 text.
    void ExchangeText(const TextLimit& limit, std::string& field);
    // The edit `limit.dialogId`. A refused number outside the limit stays in the field; text
    // that is no integer, or a number beyond 32 bits, leaves the field as it was.
    void ExchangeInteger(const IntegerLimit& limit, int32_t& field);
    // Text that is no date-time makes the field invalid.
    void ExchangeDateTime(int id, COleDateTime& field);
    // The position of the selected button of the group starting at `firstId`, -1 for none.
    void ExchangeRadio(int firstId, int32_t& field);
    // 1 ticked, 0 not; going in, a field outside 0 to 2 is first set to 0.
    void ExchangeCheck(int id, int32_t& field);

private:
    bool Skipped() const { return failed; }
    void Fail(int id, const QString& message);

    QDialog& dialog;
    const DialogTemplate& dialogTemplate;
    bool intoControls;
    bool probing;
    MessageService& messages;
    QLocale locale;
    bool failed = false;
    int failedId = NoControlId;
};

}  // namespace glint
