/*
 * Carries a trace's two comments between memory, the older tree and the trace library's current
 * file, with both readers going through the setters.
 */
#include "files/TraceTranscoder/FileModel/Comment.h"

#include "files/TraceTranscoder/FileModel/LibraryTextCuts.h"
#include "files/TraceTranscoder/FileModel/Marked.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"

namespace transcoder {

void CComment::SetCommentText(std::string value)
{
    SetMarkedText(m_CommentText, std::move(value), m_ModifiedBits, 0x01);
}

void CComment::Read(const CTreeAccess& tree, const std::string& path)
{
    // An absent key and an empty comment are not told apart here, as no default or error is looked
    // at.
    SetCommentText(tree.ReadText(path, "COMMENT"));
    SetConstructionComment(tree.ReadText(path, "COMMENT CONSTRUCTION"));
}

void CComment::Write(const CTreeAccess& tree, const std::string& path) const
{
    tree.WriteText(path, "COMMENT", m_CommentText);
    tree.WriteText(path, "COMMENT CONSTRUCTION", m_ConstructionComment);
}

void CComment::Read(const TraceFileFunctions& l)
{
    SetCommentText(LibraryText(l.data_GetComments()));
    SetConstructionComment(LibraryText(l.data_GetCommentsConstruction()));
}

void CComment::Write(const TraceFileFunctions& l) const
{
    WriteLibraryText(l.data_SetComments, l.data_GetComments, m_CommentText, "comment");
    // The label is also the key under which the width table in DataAccess.cpp lists this text, so
    // the two spellings have to stay the same.
    WriteLibraryText(l.data_SetCommentsConstruction, l.data_GetCommentsConstruction, m_ConstructionComment, "construction comment");
}

} // namespace transcoder
