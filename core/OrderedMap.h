#pragma once
// A small map that keeps its entries in insertion order. Saved maps (a character's stories, in table order)
// must come back in the order they were written, which std::map and std::unordered_map do not keep. Maps in
// records hold a handful of entries, so look-ups are a linear scan. The interface mirrors the standard
// containers (lower-case names) so that range-for and standard algorithms work on it.

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace OstrelGameCore::Static {

// Insertion-ordered map from Key to Value, stored as a vector of pairs.
template <class Key, class Value>
class OrderedMap {
public:
    // One entry; the key is not const so that entries can be moved around inside the vector.
    using value_type = std::pair<Key, Value>;
    // Standard container names, for range-for and algorithms.
    using key_type = Key;
    // The type of the mapped values.
    using mapped_type = Value;
    // Iterator over entries in insertion order.
    using iterator = typename std::vector<value_type>::iterator;
    // Read-only iterator over entries in insertion order.
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // An empty map.
    OrderedMap() = default;
    // A map holding the given entries; a repeated key keeps its first value.
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) {
            insert(entry);
        }
    }

    // The entry with this key, or end(); K is anything comparable with Key (a string_view for string keys).
    template <class K>
    iterator find(const K& key) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->first == key) {
                return it;
            }
        }
        return m_entries.end();
    }

    // The entry with this key, or end().
    template <class K>
    const_iterator find(const K& key) const {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->first == key) {
                return it;
            }
        }
        return m_entries.end();
    }

    // Whether an entry has this key.
    template <class K>
    bool contains(const K& key) const {
        return find(key) != end();
    }

    // The value under this key; a missing key is appended at the end with a default value.
    Value& operator[](const Key& key) {
        auto it = find(key);
        if (it == m_entries.end()) {
            m_entries.emplace_back(key, Value{});
            return m_entries.back().second;
        }
        return it->second;
    }

    // Appends the entry unless its key is present; returns the entry under the key and whether it was added.
    std::pair<iterator, bool> insert(value_type entry) {
        auto it = find(entry.first);
        if (it != m_entries.end()) {
            return {it, false};
        }
        m_entries.push_back(std::move(entry));
        return {std::prev(m_entries.end()), true};
    }

    // Removes the entry with this key, keeping the others in order; returns how many were removed (0 or 1).
    template <class K>
    std::size_t erase(const K& key) {
        auto it = find(key);
        if (it == m_entries.end()) {
            return 0;
        }
        m_entries.erase(it);
        return 1;
    }

    // Removes the entry at the iterator; returns the iterator to the next entry.
    iterator erase(const_iterator position) { return m_entries.erase(position); }

    // How many entries the map holds.
    std::size_t size() const { return m_entries.size(); }
    // Whether the map has no entries.
    bool empty() const { return m_entries.empty(); }
    // Removes every entry.
    void clear() { m_entries.clear(); }

    // First entry in insertion order.
    iterator begin() { return m_entries.begin(); }
    // Past the last entry.
    iterator end() { return m_entries.end(); }
    // First entry in insertion order.
    const_iterator begin() const { return m_entries.begin(); }
    // Past the last entry.
    const_iterator end() const { return m_entries.end(); }

    // Maps are equal when they hold the same entries in the same order.
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> m_entries;
};

}  // namespace OstrelGameCore::Static
