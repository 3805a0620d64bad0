-- The register's first copy of the code lists (code_list_copy.sql), with their statistics, when the
-- code-list dictionary can be reached at creation: the creation starts its local instance for this
-- step. When it cannot, the routine says so and the views show no code-list names until the copy is
-- made (crkorlan-admin start, or an administrator's CALL statcis.refresh_code_lists()).
CALL statcis.refresh_code_lists();
