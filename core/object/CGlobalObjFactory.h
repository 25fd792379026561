#pragma once

#include "core/object/CObject.h"
#include "core/threading/CMutex.h"

#include <atomic>
#include <cstddef>
#include <new>

namespace vimo {

/// The registry of the singletons: it makes each on first request, and releases them in reverse order of creation
/// when the module unloads, after the module's other statics have gone. Reach it through `getGlobalObject`.
///
/// A destructor may ask for singletons during that teardown. One that is already gone is made anew and released in
/// its turn; one that is asked for yet again, or after the teardown, is made once more and never released, so that the
/// teardown always ends and nobody is handed a dead object.
class CGlobalObjFactory final : public CObject {
public:
    /// The identity of one singleton, and the cell that holds it. Keys are statics without a destructor: they need no
    /// start-up code and stay usable to the very end of the module.
    class Key {
    protected:
        constexpr Key() = default;
        ~Key() = default;

        bool isReady() const noexcept { return m_ready.load(std::memory_order_acquire); }

    private:
        friend class CGlobalObjFactory;

        virtual void create() = 0;
        virtual void destroy() noexcept = 0;

        std::atomic<bool> m_ready = false;
        int m_creations = 0;
        Key* m_createdBefore = nullptr;
    };

    /// The key of a singleton of type `T` that `Create` makes.
    template <class T, P<T> (*Create)()>
    class TKey final : public Key {
    public:
        constexpr TKey() = default;

        /// Once the singleton exists this is one read, without a lock.
        const P<T>& getOrCreate() {
            if (!isReady()) [[unlikely]]
                createOnce(*this);
            return getCell();
        }

    private:
        void create() override { new (m_storage) P<T>(Create()); }

        /// The reference leaves the cell first: the object's destructor may fill the cell again.
        void destroy() noexcept override { getCell().reset(); }

        P<T>& getCell() noexcept { return *std::launder(reinterpret_cast<P<T>*>(m_storage)); }

        /// Raw storage, so that the factory, not the exit list, decides when the object goes.
        alignas(P<T>) std::byte m_storage[sizeof(P<T>)] = {};
    };

    /// The module's factory; null once it has been torn down.
    static P<CGlobalObjFactory> getInstance();

    /// The recursive lock under which creators run. It exists from the module's load to its teardown.
    static const CMutex& getCreationMutex();

    CGlobalObjFactory(const CGlobalObjFactory&) = delete;
    CGlobalObjFactory& operator=(const CGlobalObjFactory&) = delete;

private:
    class FactoryHolder;

    CGlobalObjFactory() = default;

    static void createOnce(Key& key);
    void tearDown() noexcept;

    CMutex m_creationLock;
    Key* m_newest = nullptr;
};

} // namespace vimo
