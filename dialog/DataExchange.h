// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "datetime/COleDateTime.h"
#include "dialog/DialogTemplate.h"
#include "dialog/DialogWindow.h"
#include "dialog/UserLocale.h"
#include "exportsettings/SettingsLimits.h"

namespace glint {

enum class ExchangeDirection { IntoControls, FromControls };

// What going back from the controls does at a control that fails its validation.
enum class FailureHandling {
    StopAtFirst,       // the field holds what its kind leaves; later steps do nothing
    KeepFieldAndGoOn,  // the field is left as it was; every later step still runs
};

struct ExchangeFailure {
    int id;               // the control
    std::string message;  // why, as the message box says it
};

// One exchange between a record and a dialog's controls, reached by id. Going back, each step
// validates; failures are collected, never shown: the caller decides how to tell the user.
class DataExchange {
public:
    DataExchange(DialogWindow& window, const DialogTemplate& dialogTemplate,
                 const UserLocale& locale, ExchangeDirection direction,
                 FailureHandling failures = FailureHandling::StopAtFirst);

    bool Failed() const { return !failures.empty(); }
    const std::vector<ExchangeFailure>& Failures() const { return failures; }

    // The edit `id`, limited to `limit.maxBytes` bytes of UTF-8 text.
    void ExchangeText(int id, const TextLimit& limit, std::string& field);
    // The edit `id`. Stopping at the first failure, a refused number outside the
    // limit stays in the field; text that is no integer, or a number beyond 32 bits, leaves
    // the field as it was.
    void ExchangeInteger(int id, const IntegerLimit& limit, int32_t& field);
    // A time alone keeps the day of the field. Stopping at the first failure, text that is no
    // date-time makes the field invalid.
    void ExchangeDateTime(int id, COleDateTime& field);
    // The position of the selected button of the group starting at `firstId`, -1 for none.
    void ExchangeRadio(int firstId, int32_t& field);
    // 1 ticked, 0 not; going in, a field outside 0 to 2 is first set to 0.
    void ExchangeCheck(int id, int32_t& field);

private:
    bool Skipped() const;
    void Fail(int id, std::string message);

    DialogWindow& window;
    const DialogTemplate& dialogTemplate;
    const UserLocale& locale;
    bool intoControls;
    bool stopAtFirst;
    std::vector<ExchangeFailure> failures;
};

}  // namespace glint
