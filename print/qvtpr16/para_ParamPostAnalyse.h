#pragma once
// The span results of one trace of the file manager, each computed on first request: the span
// loss between the span-start and span-end events, the span length and attenuation, and the
// average splice loss. The acceptance variant averages only splices of at least its threshold.

namespace qvtp {

class para_ParamPostAnalyse {
public:
    para_ParamPostAnalyse(int fileIndex, int acquisitionIndex, int includeStartLoss, int includeEndLoss, int bidirectional);
    virtual ~para_ParamPostAnalyse() = default;
    para_ParamPostAnalyse(const para_ParamPostAnalyse&) = delete;
    para_ParamPostAnalyse& operator=(const para_ParamPostAnalyse&) = delete;

    virtual int Accept(float) const { return 1; }

    float GetSpanLoss();
    float GetAverageSpliceLoss();
    // The splices the average takes; a span of none has no average splice loss.
    int GetSpliceCount();
    // Metres.
    float GetSpanLength();
    // dB/km; 0 for a span of no length.
    float GetSpanAttenuation();

private:
    struct Walk {
        float m_spanLoss = 0.0f;
        float m_averageSplice = 0.0f;
        int m_splices = 0;
    };
    void Select();
    void RestoreSelection();
    bool HasEvents();
    Walk WalkSpan();
    void Compute();
    float EventPositionByStatus(unsigned short mask);
    int Count() const;
    void SelectEvent(int i) const;
    short EventType() const;
    float EventLoss() const;

    int m_fileIndex;
    int m_acquisitionIndex;
    int m_includeStartLoss;
    int m_includeEndLoss;
    int m_bidirectional;
    int m_pairIndex = 0;
    int m_savedFileIndex = -1;
    int m_walked = 0;
    int m_startComputed = 0;
    int m_endComputed = 0;
    Walk m_walk;
    float m_start = 0.0f;
    float m_end = 0.0f;
    unsigned short m_startMask = 0x0800;
    unsigned short m_endMask = 0x1000;
};

class para_PostAnalyseAcceptance : public para_ParamPostAnalyse {
public:
    para_PostAnalyseAcceptance(int fileIndex, int acquisitionIndex, float threshold, int includeStartLoss,
        int includeEndLoss, int bidirectional)
        : para_ParamPostAnalyse(fileIndex, acquisitionIndex, includeStartLoss, includeEndLoss, bidirectional),
          m_threshold(threshold)
    {
    }
    int Accept(float loss) const override { return loss >= m_threshold ? 1 : 0; }

private:
    float m_threshold;
};

} // namespace qvtp
