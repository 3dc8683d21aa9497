#pragma once
// An item of an engine event table: a physical event or the fibre section between two.

#include <optional>
#include <string>

namespace DuveSignalProcessing {

// EEventType of the data object model.
enum EEventType : int {
    PositiveSplice = 1,
    NegativeSplice = 2,
    Reflection = 3,
    EndOfAnalysis = 4,
    ContinuousFiber = 5,
};

// EEventStatus bits of the data object model.
enum EEventStatus : int {
    Echo = 1,
    PossibleEcho = 2,
    EndOfFiber = 4,
    LaunchLevel = 8,
    Saturated = 16,
    AddedByUser = 32,
    SpanStart = 64,
    SpanEnd = 128,
    NewWhileTemplating = 256,
    AddedForSpan = 512,
    AddedFromReference = 1024,
};

class CEvent {
public:
    virtual ~CEvent() = default;
    // Copies the members of this class only.
    virtual void CopyValues(const CEvent& other);

    void SetComment(const char* text);
    void SetComment(std::optional<std::string> text) { m_Comment = std::move(text); }

    bool m_IsPhysical = false;
    int m_CursorA = 0;
    int m_CursorB = 0;
    double m_Loss = 0.0;     // dB
    double m_Position = 0.0; // m
    double m_Length = 0.0;   // m
    std::optional<std::string> m_Comment;
    bool m_EventChanged = false;
    double m_CursorAPosition = 0.0;
    double m_CursorBPosition = 0.0;
};

} // namespace DuveSignalProcessing
