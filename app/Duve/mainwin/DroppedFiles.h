#pragma once
// The names of one drop opened in order: a folder's entries in the order the file system gives
// them, its sub-folders walked the same way. A failed file asks whether to go on, until the user
// stops the loading or asks not to be warned again.

#include <functional>
#include <string>
#include <utility>
#include <vector>

class DroppedFiles {
public:
    enum class Answer { Abort, Retry, Ignore };
    using Opener = std::function<bool(const std::string& path)>;
    using Asker = std::function<Answer()>;

    DroppedFiles(Opener open, Asker ask) : m_open(std::move(open)), m_ask(std::move(ask)) { }

    // Whether at least one file was opened.
    bool Open(const std::vector<std::string>& names);

private:
    // False once the user stopped the loading.
    bool openName(const std::string& path, bool mayWarn);
    bool openFolder(const std::string& folder);

    Opener m_open;
    Asker m_ask;
    bool m_bWarn = true;
    bool m_bLoaded = false;
};
