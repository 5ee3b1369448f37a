#pragma once

#include <algorithm>
#include <span>

namespace orvex::gui {

class CMainFrame;

// One command a receiver carries out: the method that does it and the method that says whether
// it can now (none: whenever the receiver is asked). Both get the command's id, so that one
// method can serve a run of ids such as the recent files.
template <typename Target>
struct CommandHandler
{
    int id;
    void (Target::*run)(int id, CMainFrame& frame);
    bool (Target::*enabled)(int id) const = nullptr;
};

// A receiver's commands, one row each: whether the receiver handles a command and the call
// itself both come from the same row, so a command is added in one place.
template <typename Target>
class DispatchTable
{
public:
    constexpr explicit DispatchTable(std::span<const CommandHandler<Target>> rows) : m_rows(rows) {}

    bool Handles(const Target& target, int id) const
    {
        const CommandHandler<Target>* row = find(id);
        return row != nullptr && (row->enabled == nullptr || (target.*(row->enabled))(id));
    }

    void Run(Target& target, int id, CMainFrame& frame) const
    {
        if (const CommandHandler<Target>* row = find(id))
            (target.*(row->run))(id, frame);
    }

private:
    const CommandHandler<Target>* find(int id) const
    {
        const auto found = std::find_if(m_rows.begin(), m_rows.end(), [id](const auto& row) { return row.id == id; });
        return found == m_rows.end() ? nullptr : &*found;
    }

    std::span<const CommandHandler<Target>> m_rows;
};

} // namespace orvex::gui
