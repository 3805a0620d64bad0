-- How the views read the code lists through the link (see README.md): the planner asks the code-list
-- server for its estimates, so that a query needing a few code-list rows sends their keys to it
-- (parameterized remote scans) and a query needing many reads each code list once; a row fetched
-- costs what its transfer costs, so that one small query is preferred to fetching a whole code list;
-- a code list read whole comes in one batch.
ALTER SERVER LinkToStatCis OPTIONS (ADD use_remote_estimate 'true', ADD fdw_tuple_cost '0.2',
                                    ADD fetch_size '10000');
