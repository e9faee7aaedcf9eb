#pragma once
// What the user does on each modal form of a command, in order: a test lists
// the steps (fill the named boxes, press a button) and every form the command
// shows runs the next one. A form nobody expected fails the test.
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"

#include <gtest/gtest.h>

#include <QString>
#include <deque>
#include <functional>
#include <utility>

class FormScript {
protected:
    void Then(const QString& name, std::function<void(forms::Form&)> step) {
        script.push_back({name, std::move(step)});
    }
    static void Type(forms::Form& f, const char* box, const QString& text) {
        forms::Find<forms::Edit>(f, box)->setText(text);
    }
    static void Press(forms::Form& f, const char* button) { forms::Find<forms::Button>(f, button)->Click(); }

    std::deque<std::pair<QString, std::function<void(forms::Form&)>>> script;
    forms::ModalHookScope hook{[this](forms::Form& form) {
        if (script.empty()) {
            ADD_FAILURE() << "unexpected form " << form.objectName().toStdString();
            return int(forms::mrCancel);
        }
        auto [name, step] = script.front();
        script.pop_front();
        EXPECT_EQ(form.objectName(), name);
        if (form.objectName() == name) step(form);
        return int(forms::mrNone);
    }};
};
