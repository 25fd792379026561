#pragma once

#include "core/object/CObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vimo {

/// What the hash tables of all types share: when they grow, and by how much.
class CSimpleHashTableTemplateBase : public CObject {
protected:
    /// In integers: with the x87's extra precision, 10 times 0.8 is more than 8.
    static bool isTooFull(std::int64_t count, std::int64_t bucketCount) noexcept {
        return count * 100 >= bucketCount * kLoadPercent;
    }
    static int grow(int bucketCount) noexcept { return bucketCount == 0 ? kFirstBucketCount : bucketCount * kGrowth; }

private:
    static constexpr int kLoadPercent = 80;
    static constexpr int kGrowth = 2;
    static constexpr int kFirstBucketCount = 10;
};

/// A chained hash table keyed by strings, which it compares exactly. It takes no lock.
///
/// The order of its entries is the order in which a value list enumerates its names, which stored data may reflect:
/// that is why this is no `std::unordered_map`.
template <class K, class V>
class TSimpleHashTable final : public CSimpleHashTableTemplateBase {
public:
    /// An entry. It keeps its address until it is removed.
    struct Node {
        const int hash;
        const K key;
        V value;
        std::unique_ptr<Node> next;
    };

    TSimpleHashTable() = default;
    ~TSimpleHashTable() override { clear(); }

    TSimpleHashTable(const TSimpleHashTable&) = delete;
    TSimpleHashTable& operator=(const TSimpleHashTable&) = delete;

    int getCount() const noexcept { return m_count; }
    int getBucketCount() const noexcept { return static_cast<int>(m_buckets.size()); }

    /// Null when the key is absent. `hash`, if given, receives the key's hash either way.
    const Node* find(const K& key, int* hash = nullptr) const {
        const int keyHash = key->hashCode();
        if (hash)
            *hash = keyHash;
        const Node* node = m_buckets.empty() ? nullptr : m_buckets[bucketOf(keyHash)].get();
        while (node && !matches(*node, keyHash, key))
            node = node->next.get();
        return node;
    }

    Node* find(const K& key, int* hash = nullptr) { return const_cast<Node*>(std::as_const(*this).find(key, hash)); }

    /// Replaces the value of the key, or adds the key.
    void set(const K& key, V value) {
        int hash = 0;
        if (Node* node = find(key, &hash)) {
            node->value = std::move(value);
            return;
        }
        if (isTooFull(m_count + 1, getBucketCount()))
            rehash();
        pushFront(std::unique_ptr<Node>(new Node{hash, key, std::move(value), nullptr}));
        ++m_count;
    }

    /// False when the key is absent.
    bool remove(const K& key) {
        if (m_buckets.empty())
            return false;
        const int hash = key->hashCode();
        for (Link* link = &m_buckets[bucketOf(hash)]; *link; link = &(*link)->next) {
            if (matches(**link, hash, key)) {
                --m_count;
                popFront(*link);
                return true;
            }
        }
        return false;
    }

    /// Frees every entry and the buckets.
    void clear() noexcept {
        m_count = 0;
        // Node by node: the destructors of a long chain would nest as deep as it is long.
        for (Link& chain : std::exchange(m_buckets, {})) {
            while (chain)
                popFront(chain);
        }
    }

    /// Grows the bucket array.
    void rehash() {
        for (Link& chain : std::exchange(m_buckets, std::vector<Link>(grow(getBucketCount())))) {
            while (chain)
                pushFront(popFront(chain));
        }
    }

    /// The entries in the order of the buckets, each chain from its head; null behind the last.
    const Node* getFirst() const noexcept { return firstFrom(0); }
    const Node* getNext(const Node& node) const noexcept {
        return node.next ? node.next.get() : firstFrom(bucketOf(node.hash) + 1);
    }

private:
    using Link = std::unique_ptr<Node>;

    static bool matches(const Node& node, int hash, const K& key) { return node.hash == hash && node.key == key; }

    static Link popFront(Link& chain) noexcept {
        Link node = std::move(chain);
        chain = std::move(node->next);
        return node;
    }

    void pushFront(Link node) noexcept {
        Link& chain = m_buckets[bucketOf(node->hash)];
        node->next = std::move(chain);
        chain = std::move(node);
    }

    std::size_t bucketOf(int hash) const noexcept { return static_cast<std::uint32_t>(hash) % m_buckets.size(); }

    const Node* firstFrom(std::size_t bucket) const noexcept {
        while (bucket < m_buckets.size() && !m_buckets[bucket])
            ++bucket;
        return bucket < m_buckets.size() ? m_buckets[bucket].get() : nullptr;
    }

    std::vector<Link> m_buckets;
    int m_count = 0;
};

} // namespace vimo
