/*
 * Holds two texts with a byte of change marks, and exchanges the texts, but not the marks, with a
 * tree or the trace library.
 */
#pragma once
// The user's comment of a trace and its construction comment.

#include "files/TraceTranscoder/FileModel/TreeAccess.h"

#include <cstdint>
#include <string>

namespace transcoder {

// Declared only, as a reference needs no more; this keeps the library's header out of every file
// that includes this one.
struct TraceFileFunctions;

class CComment {
public:
    const std::string& CommentText() const { return m_CommentText; }
    const std::string& ConstructionComment() const { return m_ConstructionComment; }
    std::uint8_t ModifiedBits() const { return m_ModifiedBits; }

    void SetCommentText(std::string value);
    void SetConstructionComment(std::string value) { m_ConstructionComment = std::move(value); }
    // 3 sets the two lowest bits together, of which SetCommentText uses 0x01; false clears the
    // whole byte.
    void SetModified(bool flag) { m_ModifiedBits = flag ? 3 : 0; }

    void Read(const CTreeAccess& tree, const std::string& path);
    void Write(const CTreeAccess& tree, const std::string& path) const;
    void Read(const TraceFileFunctions& library);
    void Write(const TraceFileFunctions& library) const;

private:
    std::string m_CommentText;
    std::string m_ConstructionComment;
    std::uint8_t m_ModifiedBits = 0;
};

} // namespace transcoder
