/*
 * Wires the annotation layers together in the registry, from the store up to the state. Each
 * creator that has dependencies fetches them from the registry it is handed, so the layers share
 * the single instances below them.
 */
#include "app/annotations/annotation_services.h"

#include "app/annotations/annotation_repository_impl.h"
#include "app/annotations/annotation_state.h"
#include "app/annotations/in_memory_annotation_local_store.h"
#include "app/core/service_registry.h"

void registerAnnotationServices(ServiceRegistry &registry)
{
    // Registered under the interface, so another store can be put in here without touching the
    // layers above.
    registry.registerSingle<AnnotationLocalStore>(
        [](ServiceRegistry &) { return std::make_shared<InMemoryAnnotationLocalStore>(); });
    registry.registerSingle<AnnotationRepository>([](ServiceRegistry &r) {
        return std::make_shared<AnnotationRepositoryImpl>(r.get<AnnotationLocalStore>());
    });
    registry.registerSingle<SaveAnnotation>([](ServiceRegistry &r) {
        return std::make_shared<SaveAnnotation>(r.get<AnnotationRepository>());
    });
    registry.registerSingle<GetAnnotations>([](ServiceRegistry &r) {
        return std::make_shared<GetAnnotations>(r.get<AnnotationRepository>());
    });
    registry.registerSingle<DeleteAnnotation>([](ServiceRegistry &r) {
        return std::make_shared<DeleteAnnotation>(r.get<AnnotationRepository>());
    });
    // Separate states have their own list and error but work on the same store.
    registry.registerFactory<AnnotationState>([](ServiceRegistry &r) {
        return std::make_shared<AnnotationState>(r.get<SaveAnnotation>(), r.get<GetAnnotations>(),
                                                 r.get<DeleteAnnotation>());
    });
}
