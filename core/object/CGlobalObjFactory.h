#pragma once

#include "core/object/CObject.h"
#include "core/threading/CMutex.h"

#include <atomic>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace vimo {

/// The registry of the singletons: it makes each on first request, and releases them in reverse order of creation
/// when the module unloads, after the module's other statics have gone. Reach it through `getGlobalObject`.
///
/// A destructor may ask for singletons during that teardown. One that is already gone is made anew and released in
/// its turn; one that is asked for yet again, or after the teardown, is made once more and never released, so that the
/// teardown always ends and nobody is handed a dead object.
class CGlobalObjFactory final : public CObject {
public:
    /// Makes the singleton of type `T`: it stores a new object in the empty pointer it is given, and returns that same
    /// pointer. An exception leaves nothing behind, and the next request runs the creator again.
    template <class T>
    using Creator = P<T>* (*)(P<T>* empty);

    /// The identity of one singleton, and the cell that holds it. Keys are statics without a destructor: they need no
    /// start-up code and stay usable to the very end of the module.
    class Key {
    protected:
        constexpr Key() = default;
        ~Key() = default;

        bool isReady() const noexcept { return m_ready.load(std::memory_order_acquire); }

    private:
        friend class CGlobalObjFactory;

        virtual void destroy() noexcept = 0;

        std::atomic<bool> m_ready = false;
        int m_creations = 0;
        Key* m_createdBefore = nullptr;
    };

    /// The key of one singleton of type `T`. Each key is a singleton of its own, even where two share a type.
    template <class T>
    class TKey final : public Key {
    public:
        constexpr TKey() = default;

    private:
        friend class CGlobalObjFactory;

        /// The reference leaves the cell first: the object's destructor may fill the cell again.
        void destroy() noexcept override { getCell().reset(); }

        P<T>& getCell() noexcept { return *std::launder(reinterpret_cast<P<T>*>(m_storage)); }

        /// Raw storage, so that the factory, not the exit list, decides when the object goes.
        alignas(P<T>) std::byte m_storage[sizeof(P<T>)] = {};
    };

    /// Where the module keeps its factory.
    class FactoryHolder {
    public:
        /// Null once the teardown at unload has released the singletons. Take a reference for as long as a call needs
        /// the factory.
        P<CGlobalObjFactory> factory;
    };

    /// The holder of the module's factory, which is made on the first call. The holder stays valid to the very end.
    static const FactoryHolder& getInstance();

    /// The cell of the singleton that `key` stands for, with `creator` run on the first request. Once the singleton
    /// exists this is one read, without a lock. Any thread may ask, and so may a creator, for another key.
    template <class T>
    static const P<T>& getOrCreate(TKey<T>* key, std::type_identity_t<Creator<T>> creator) {
        if (!key->isReady()) [[unlikely]]
            createOnce(*key, &fill<T>, &creator);
        return key->getCell();
    }

    /// The recursive lock under which creators run. It exists from the module's load to its teardown.
    static const CMutex& getCreationMutex();

    CGlobalObjFactory(const CGlobalObjFactory&) = delete;
    CGlobalObjFactory& operator=(const CGlobalObjFactory&) = delete;

private:
    using Filler = void (*)(Key& key, const void* creator);

    CGlobalObjFactory() = default;

    /// Runs the creator into an empty pointer, and only then moves the object into the key's cell.
    template <class T>
    static void fill(Key& key, const void* creator) {
        P<T> made;
        (*static_cast<const Creator<T>*>(creator))(&made);
        new (static_cast<TKey<T>&>(key).m_storage) P<T>(std::move(made));
    }

    static void createOnce(Key& key, Filler filler, const void* creator);
    void tearDown() noexcept;

    CMutex m_creationLock;
    Key* m_newest = nullptr;
};

} // namespace vimo
