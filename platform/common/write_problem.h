#pragma once

namespace tandrel {

// Why a change could not be written into a document or its file. The application shows its
// own text for each; the English text here is the fallback and the log's.
enum class WriteProblem {
    None,
    NoDocument,      // nothing is loaded (yet, or any more)
    NoSuchPage,      // the page is not in the document
    FileNotWritten,  // the file cannot be replaced: read-only, folder gone, disk full
    SaveLostPages,   // the saved bytes would have fewer pages than the document
    SaveLostMarkups, // the saved bytes would lose a markup or a note
    CommentNotAdded, // the engine refused the note
};

inline const char *writeProblemText(WriteProblem problem)
{
    switch (problem) {
    case WriteProblem::None:
        return "";
    case WriteProblem::NoDocument:
        return "no document is loaded";
    case WriteProblem::NoSuchPage:
        return "the page is not in the document";
    case WriteProblem::FileNotWritten:
        return "the file cannot be written";
    case WriteProblem::SaveLostPages:
        return "the saved document lost pages; the file was left as it was";
    case WriteProblem::SaveLostMarkups:
        return "the saved document lost markups or notes; the file was left as it was";
    case WriteProblem::CommentNotAdded:
        return "cannot add the comment";
    }
    return "";
}

} // namespace tandrel
