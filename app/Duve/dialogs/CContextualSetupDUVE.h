#pragma once
// The working context: the open documents of the data manager written out when the frame closes and
// reopened, with their state, when it starts again.

#include "platform/framework/CString.h"

#include <functional>

class CTraceStoreManager;

class CContextualSetupDUVE {
public:
    // Asked before open documents with unsaved changes are replaced; the argument is how many.
    using ReplaceQuestion = std::function<bool(int modifiedDocuments)>;

    explicit CContextualSetupDUVE(CTraceStoreManager* dataManager) : m_pDataManager(dataManager) { }
    virtual ~CContextualSetupDUVE() = default;
    CContextualSetupDUVE(const CContextualSetupDUVE&) = delete;
    CContextualSetupDUVE& operator=(const CContextualSetupDUVE&) = delete;

    // False when the context could not be written; the caller tells the user.
    bool Save(const CString& path, bool bidirectional);
    // True when the open documents were replaced by those of the context: all but the oldest of
    // those saved as they are, which stay in their files. The context is gone afterwards in every
    // case; of its document files only those of the documents reopened stay, for the next save.
    bool Restore(const CString& path, bool bidirectional, const ReplaceQuestion& replaceModified = {});

    // The name of document file `index` of the context at `path`.
    static CString DocumentFileName(const CString& path, int index);

private:
    CTraceStoreManager* m_pDataManager;
};
