#pragma once
// What the sequence manager tells the main window when a sequence starts.

class CSequenceManagerReceiver {
public:
    virtual ~CSequenceManagerReceiver() = default;

    virtual void OnSequenceStarting() { }
};
