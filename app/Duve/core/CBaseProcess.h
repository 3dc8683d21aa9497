#pragma once
// A process: a small child window of the process manager that walks an ordered list of steps,
// one posted step message at a time. A quick step does its work and posts the next step; a
// waiting step starts something on the instrument and an instrument event posts the next step.

#include "platform/framework/CWnd.h"

#include <functional>
#include <vector>

class CBaseProcess : public CWnd {
public:
    using Step = std::function<void()>;

    // Increments the step index and runs that step: 0 when the list is at its end.
    virtual int RunNextStep();
    // Step index 0 and runs step 0; 0 when the list is empty.
    virtual int StartFirstStep();
    // Makes the process the instrument sink's target and fills the step list.
    virtual void BuildSteps() { }

    int GetStepIndex() const { return m_nStep; }
    std::size_t GetStepCount() const { return m_steps.size(); }

protected:
    // Asks the process manager for the next step.
    void PostNextStep();
    void AddStep(Step step) { m_steps.push_back(std::move(step)); }
    void ClearSteps() { m_steps.clear(); }
    // A step that sets -1 makes the next step message restart the list.
    void SetStepIndex(int index) { m_nStep = index; }

private:
    std::vector<Step> m_steps;
    int m_nStep = -1;
};
