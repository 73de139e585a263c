#pragma once
// A row of a data table that is looked up by its identifier. The row types keep their identifier as a saved
// member named "ID" (so the table files can set it) and report it through GetID.

namespace OstrelGameCore::Interface {

// The part of a table row that the table store needs: its identifier.
class IGameData {
public:
    // Rows are held and shared through pointers to this interface.
    virtual ~IGameData() = default;

    // The row's identifier; look-ups take the first row, in file order, that has it.
    virtual int GetID() const = 0;

protected:
    // Made only as part of a row type.
    IGameData() = default;
    // Row types stay copyable and movable, as the JSON reader builds them by value.
    IGameData(const IGameData&) = default;
    // Moves along with the row type.
    IGameData(IGameData&&) = default;
    // Copies along with the row type.
    IGameData& operator=(const IGameData&) = default;
    // Moves along with the row type.
    IGameData& operator=(IGameData&&) = default;
};

}  // namespace OstrelGameCore::Interface
